#pragma once

#include <string_view>

// The version strings of the application. A Windows executable carries them in its version
// resource; Linux executables have none, so pdview carries the same keys compiled in.

namespace app {

// The string stored under `key` ("ProductName", "ProductVersion", "FileDescription",
// "FileVersion", "LegalCopyright"); empty for any other key.
std::string_view VersionValue(std::string_view key);

}  // namespace app
