/*
 * Reads a locale's numeric separators into TFormatSettings; FormatSettings() takes them once, from
 * the user's locale, on its first call.
 */
#include "platform/FormatLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace platform {

namespace formatting {

TFormatSettings SettingsOfLocale(const std::string& name) {
    TFormatSettings settings;
    const locale_t locale =
        newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return settings;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    if (radix != nullptr && std::strlen(radix) == 1) {
        settings.DecimalSeparator = radix[0];
    }
    const char* thousands = nl_langinfo_l(THOUSEP, locale);
    if (thousands != nullptr && thousands[0] != '\0') {
        settings.ThousandSeparator = thousands;
    }
    // The separators are copied out before freelocale, because nl_langinfo_l's strings belong to
    // the locale object.
    freelocale(locale);
    return settings;
}

}  // namespace formatting

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = formatting::SettingsOfLocale("");
    return settings;
}

}  // namespace platform
