#pragma once

// Internal to pd_platform: where FormatSettings() starts from.

#include <string>

#include "platform/Format.h"

namespace platform::formatting {

// The decimal and thousands separators of the named locale ("" for the user's, from LC_ALL,
// LC_NUMERIC or LANG), read without changing the process locale. A locale that is missing, or
// that has no single-byte decimal separator or no thousands separator, keeps '.' and ','.
TFormatSettings SettingsOfLocale(const std::string& name);

}  // namespace platform::formatting
