#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Number formatting with the separators of FormatSettings(), which start from the user's
// locale (LC_NUMERIC, without changing the process locale) and which tests may set.

namespace platform {

struct TFormatSettings {
    char DecimalSeparator = '.';
    std::string ThousandSeparator = ",";
};

TFormatSettings& FormatSettings();

using TFormatArg = std::variant<long long, double, std::string_view>;

// printf-style patterns: %d, %u, %x, %s, %f, %e, %g with flags, width and precision, and %%.
// An argument of the wrong kind or a missing argument gives "?" in its place, never undefined
// behaviour.
std::string FormatArgs(std::string_view pattern, const std::vector<TFormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    [[maybe_unused]] auto toArg = [](const auto& a) -> TFormatArg {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_integral_v<T>) {
            return static_cast<long long>(a);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(a);
        } else {
            return std::string_view(a);
        }
    };
    return FormatArgs(pattern, std::vector<TFormatArg>{toArg(args)...});
}

// Shortest general form with up to 15 significant digits: 2001 -> "2001", 0.1 -> "0.1",
// 273.15 -> "273.15"; scientific only for very large or small magnitudes ("1E20", "1E-7").
std::string FloatToStr(double value);

// Patterns of digit placeholders: '0' (digit, always shown), '#' (digit if significant),
// '.' (decimal separator), ',' (thousands separators in the integer part), 'E+'/'E-' with
// digits (exponent), quoted literal text; up to three sections separated by ';' (positive,
// negative, zero). FormatFloat(",0.##", 524288) gives "524,288" with a ',' separator.
std::string FormatFloat(std::string_view pattern, double value);

}  // namespace platform
