/*
 * Expands a printf-style pattern against a list of variant arguments. FormatArgs scans the
 * pattern, parses each directive's flags, width, precision and conversion letter into a Directive,
 * and hands it with the next argument to Convert. Convert picks the integer, string or floating
 * formatter by letter and by the type the argument holds. Each formatter builds a sign and a body
 * and passes both to Pad. Arguments are consumed strictly left to right through one shared index,
 * and '*' widths and precisions take their turn in that order too.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/Format.h"
#include "platform/FormatDigits.h"
#include "platform/Utf8.h"

// printf-style patterns: each directive becomes a sign and a body laid out from the digit model,
// padded to its field width in characters.

namespace platform {

namespace {

using formatting::Decimal;
using formatting::ExponentText;
using formatting::FractionDigits;
using formatting::IntegerDigits;
using formatting::RoundToDecimals;
using formatting::RoundToDigits;
using formatting::ToDecimal;

// Flags, width and precision of one directive as FormatArgs parses them. Precision -1 means none
// was given. Width is never negative once parsed, because a negative '*' width turns into Left.
struct Directive {
    bool Left = false;
    bool Plus = false;
    bool Space = false;
    bool Zero = false;
    bool Alternate = false;
    int Width = 0;
    int Precision = -1;
    char Conversion = 0;
};

// Pads body (after its sign, if zeros) to the field width.
std::string Pad(const Directive& directive, std::string sign, std::string body, bool zeroAllowed) {
    // Length counts UTF-8 characters, not bytes, so multibyte text pads to the same width.
    // Example: width 5, sign "-" and body "42" give fill 2: "  -42", or "-42  " with Left, or
    // "-0042" with zeros allowed.
    const std::size_t length = Utf8Length(sign) + Utf8Length(body);
    const std::size_t width = static_cast<std::size_t>(std::max(directive.Width, 0));
    if (length >= width) {
        return sign + body;
    }
    const std::size_t fill = width - length;
    // Left wins over Zero: a left-justified field always pads with spaces after the body.
    if (directive.Left) {
        return sign + body + std::string(fill, ' ');
    }
    if (directive.Zero && zeroAllowed) {
        return sign + std::string(fill, '0') + body;
    }
    return std::string(fill, ' ') + sign + body;
}

// Negatives get a minus; otherwise '+' takes precedence over the space flag, and with neither flag
// there is no sign.
std::string SignOf(const Directive& directive, bool negative) {
    if (negative) {
        return "-";
    }
    if (directive.Plus) {
        return "+";
    }
    return directive.Space ? " " : "";
}

// Integer digits come first, with a lone '0' when there are none (as for 0.25). Then come the
// FormatSettings separator and exactly decimals fraction digits. forcePoint keeps the separator
// even with no decimals, as '#' asks.
std::string FixedBody(const Decimal& d, int decimals, bool forcePoint) {
    std::string body = IntegerDigits(d);
    if (body.empty()) {
        body.push_back('0');
    }
    if (decimals > 0 || forcePoint) {
        body.push_back(FormatSettings().DecimalSeparator);
        body += FractionDigits(d, decimals);
    }
    return body;
}

std::string ScientificBody(const Decimal& d, int decimals, bool forcePoint, char e) {
    const int exponent = d.IsZero() ? 0 : d.Point - 1;
    std::string body(1, d.IsZero() ? '0' : d.Digits[0]);
    if (decimals > 0 || forcePoint) {
        body.push_back(FormatSettings().DecimalSeparator);
        for (int i = 1; i <= decimals; ++i) {
            body.push_back(i < static_cast<int>(d.Digits.size())
                               ? d.Digits[static_cast<std::size_t>(i)]
                               : '0');
        }
    }
    body.push_back(e);
    return body + ExponentText(exponent, true, 2);
}

// Drops trailing fraction zeros and then the separator if nothing is left: "1.500" becomes "1.5"
// and "2.000" becomes "2". A body with no separator is returned unchanged.
std::string TrimFraction(std::string body) {
    const char point = FormatSettings().DecimalSeparator;
    const std::size_t at = body.find(point);
    if (at == std::string::npos) {
        return body;
    }
    std::size_t end = body.size();
    while (end > at + 1 && body[end - 1] == '0') {
        --end;
    }
    if (end == at + 1) {
        end = at;
    }
    return body.erase(end);
}

std::string ConvertFloat(const Directive& directive, double value) {
    // The exponent letter follows the case of the conversion, so %E and %G print 'E'.
    const char e = std::isupper(static_cast<unsigned char>(directive.Conversion)) ? 'E' : 'e';
    // Infinity and NaN print as INF or NAN for either case and are never zero-padded. NaN compares
    // false with 0, so it can only get a '+' or ' ' sign.
    if (!std::isfinite(value)) {
        const bool negative = value < 0;
        return Pad(directive, SignOf(directive, negative), std::isnan(value) ? "NAN" : "INF",
                   false);
    }
    Decimal d = ToDecimal(value);
    const int precision = directive.Precision < 0 ? 6 : directive.Precision;
    std::string body;
    switch (std::tolower(static_cast<unsigned char>(directive.Conversion))) {
        case 'f':
            RoundToDecimals(d, precision);
            body = FixedBody(d, precision, directive.Alternate);
            break;
        case 'e':
            // %e shows precision digits after one leading digit, so it rounds to precision + 1
            // significant digits.
            RoundToDigits(d, precision + 1LL);
            body = ScientificBody(d, precision, directive.Alternate, e);
            break;
        default: {
            // For %g, precision counts significant digits, with at least 1. The exponent is taken
            // after rounding, because rounding can carry: 999999.5 at 6 digits becomes 1000000,
            // whose exponent 6 is not below 6, so it goes scientific.
            const int significant = std::max(precision, 1);
            RoundToDigits(d, significant);
            const int exponent = d.IsZero() ? 0 : d.Point - 1;
            if (exponent >= -4 && exponent < significant) {
                // Fixed notation keeps significant digits in all: 0.0001234 has exponent -4 and
                // gets 6 - 1 + 4 = 9 decimals, 0.000123400, before trimming.
                body = FixedBody(d, significant - 1 - exponent, directive.Alternate);
            } else {
                body = ScientificBody(d, significant - 1, directive.Alternate, e);
            }
            // Without '#', trailing zeros go only from the mantissa and the exponent part is kept
            // whole. With no letter, substr(0, npos) takes the whole body and the tail is empty.
            if (!directive.Alternate) {
                const std::size_t at = body.find(e);
                const std::string tail = at == std::string::npos ? "" : body.substr(at);
                body = TrimFraction(body.substr(0, at)) + tail;
            }
            break;
        }
    }
    // A value the digit model reports as zero after rounding prints without a minus sign, even if
    // it came from a negative number.
    return Pad(directive, SignOf(directive, d.Negative && !d.IsZero()), body, true);
}

std::string ConvertInteger(const Directive& directive, long long value) {
    // 32 bytes hold any 64-bit value in decimal with its sign (at most 20 characters) or in
    // hexadecimal (16).
    char buffer[32];
    bool negative = false;
    std::to_chars_result result{};
    switch (directive.Conversion) {
        // %u and %x reinterpret the bits as unsigned, so -1 prints as 18446744073709551615 or
        // ffffffffffffffff.
        case 'u':
            result = std::to_chars(buffer, buffer + sizeof buffer,
                                   static_cast<unsigned long long>(value));
            break;
        case 'x':
        case 'X':
            result = std::to_chars(buffer, buffer + sizeof buffer,
                                   static_cast<unsigned long long>(value), 16);
            if (directive.Conversion == 'X') {
                std::transform(buffer, result.ptr, buffer,
                               [](char c) { return static_cast<char>(std::toupper(c)); });
            }
            break;
        default:
            // to_chars writes the '-' first; it is skipped below so that the sign can go before
            // any zero padding.
            negative = value < 0;
            result = std::to_chars(buffer, buffer + sizeof buffer, value);
            break;
    }
    std::string digits(negative ? buffer + 1 : buffer, result.ptr);
    // Precision is a minimum digit count: %.5d of 42 gives 00042. Once a precision is given, the 0
    // flag is ignored through zeroAllowed.
    if (directive.Precision >= 0 && static_cast<int>(digits.size()) < directive.Precision) {
        digits.insert(0, static_cast<std::size_t>(directive.Precision) - digits.size(), '0');
    }
    // Only %d and %i get a '+' or space sign; the unsigned and hexadecimal forms never do.
    const bool signedConversion = directive.Conversion == 'd' || directive.Conversion == 'i';
    const std::string sign = signedConversion ? SignOf(directive, negative) : "";
    return Pad(directive, sign, digits, directive.Precision < 0);
}

std::string ConvertString(const Directive& directive, std::string_view s) {
    // Precision cuts the string to that many UTF-8 characters. Strings pad with spaces only.
    if (directive.Precision >= 0) {
        s = Utf8Prefix(s, static_cast<std::size_t>(directive.Precision));
    }
    return Pad(directive, "", std::string(s), false);
}

std::string Convert(const Directive& directive, const TFormatArg* arg) {
    // A missing argument, or one whose held type does not fit the letter, prints as a bare
    // unpadded '?'. Integer letters need long long, %s needs string_view and the floating letters
    // need double, so an integer passed to %f gives '?'.
    if (arg == nullptr) {
        return "?";
    }
    switch (directive.Conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            if (const auto* v = std::get_if<long long>(arg)) {
                return ConvertInteger(directive, *v);
            }
            return "?";
        case 's':
            if (const auto* v = std::get_if<std::string_view>(arg)) {
                return ConvertString(directive, *v);
            }
            return "?";
        // Covers f, e, E, g and G, the only other letters FormatArgs accepts.
        default:
            if (const auto* v = std::get_if<double>(arg)) {
                return ConvertFloat(directive, *v);
            }
            return "?";
    }
}

}  // namespace

std::string FormatArgs(std::string_view pattern, const std::vector<TFormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    // One index is shared by every '*' and every conversion. A null result means the list is
    // exhausted.
    auto take = [&]() -> const TFormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    // Reads a width or precision at i and moves past it. '*' takes the next argument clamped to
    // -4096..4096, or 0 when that argument is missing or not a long long. Digits are capped at
    // 4096 as they accumulate, so a long digit string cannot overflow int.
    auto number = [&](std::size_t& i) {
        if (i < pattern.size() && pattern[i] == '*') {
            ++i;
            const TFormatArg* arg = take();
            const auto* v = arg != nullptr ? std::get_if<long long>(arg) : nullptr;
            return v != nullptr ? static_cast<int>(std::clamp<long long>(*v, -4096, 4096)) : 0;
        }
        int value = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            value = std::min(value * 10 + (pattern[i] - '0'), 4096);
            ++i;
        }
        return value;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out.push_back(pattern[i]);
            continue;
        }
        // start marks the '%' so that an unrecognised directive can be copied out verbatim.
        const std::size_t start = i++;
        if (i < pattern.size() && pattern[i] == '%') {
            out.push_back('%');
            continue;
        }
        Directive directive;
        // Flags may come in any order and may repeat. A leading '0' is taken here as a flag, so
        // %010d means zero fill with width 10.
        for (; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '-') {
                directive.Left = true;
            } else if (c == '+') {
                directive.Plus = true;
            } else if (c == ' ') {
                directive.Space = true;
            } else if (c == '0') {
                directive.Zero = true;
            } else if (c == '#') {
                directive.Alternate = true;
            } else {
                break;
            }
        }
        directive.Width = number(i);
        if (directive.Width < 0) {
            directive.Left = true;
            directive.Width = -directive.Width;
        }
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            // A negative precision from '*' counts as 0 here, not as absent.
            directive.Precision = std::max(number(i), 0);
        }
        // Length modifiers such as l, ll or h are skipped, since every integer is carried as long
        // long.
        while (i < pattern.size() && (pattern[i] == 'l' || pattern[i] == 'h')) {
            ++i;
        }
        static constexpr std::string_view kConversions = "diuxXsfeEgG";
        // Any '*' arguments already taken stay consumed, but the directive itself takes none. When
        // the pattern ends mid-directive, the copy stops at its last character.
        if (i >= pattern.size() || kConversions.find(pattern[i]) == std::string_view::npos) {
            // Not a conversion: the text stands as written.
            out += pattern.substr(start, std::min(i + 1, pattern.size()) - start);
            continue;
        }
        directive.Conversion = pattern[i];
        out += Convert(directive, take());
    }
    return out;
}

}  // namespace platform
