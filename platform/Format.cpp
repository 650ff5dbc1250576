/*
 * Turns doubles and integers into text in three ways: printf-style patterns through FormatArgs,
 * the shortest general form through FloatToStr, and digit-placeholder pictures through
 * FormatFloat. Each floating path follows the same order. ToDecimal first turns the value into a
 * Decimal, RoundToDigits or RoundToDecimals then rounds that digit string in place, and
 * IntegerDigits, FractionDigits, Group and ExponentText lay it out. FormatArgs parses each
 * directive into a Directive and passes it, with the next argument, to Convert, which dispatches
 * on the conversion letter. Separators are read from the process-wide FormatSettings() at each
 * call, so changes to it show in later output.
 */
#include "platform/Format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Utf8.h"

// Numbers are converted with std::to_chars, which ignores the C locale, and then laid out here
// with the separators of FormatSettings(). Decimal rounding works on the 15 significant digits
// a double holds reliably and rounds halves away from zero, so 2.675 shows as "2.68" and 0.125
// as "0.13", as a reader of the decimal value expects.

namespace platform {

namespace {

// ToDecimal asks to_chars for one leading digit plus kSignificantDigits - 1 digits after the
// point. FloatToStr uses the same count as the largest Point it still writes without an exponent.
constexpr int kSignificantDigits = 15;

// value = 0.Digits x 10^Point, Digits without leading or trailing zeros; zero has no digits.
struct Decimal {
    // Set from signbit, so -0.0 is negative while having no digits; every printing path writes a
    // minus only when Digits is not empty.
    bool Negative = false;
    std::string Digits;
    // The point sits in front of the first digit: 1234.5 is Digits "12345" with Point 4, and 0.005
    // is "5" with Point -2.
    int Point = 0;

    bool IsZero() const { return Digits.empty(); }
};

// Restores the no-trailing-zeros form after rounding and resets Point once every digit is gone, so
// all zeros look alike.
void StripTrailingZeros(Decimal& d) {
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
    if (d.Digits.empty()) {
        d.Point = 0;
    }
}

// The finite value with kSignificantDigits significant digits.
Decimal ToDecimal(double value) {
    Decimal d;
    d.Negative = std::signbit(value);
    // Zero, including -0.0, returns with no digits and keeps only its sign in Negative.
    if (value == 0.0) {
        return d;
    }
    // Fixed-precision scientific output has the form d.ddd…e±XX, e.g. 1234.5 gives
    // "1.23450000000000e+03"; digits come before the 'e' and the exponent after it.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            d.Digits.push_back(c);
        }
    }
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is parsed with the number.
    // In the example, exponent 3 gives Point 4, and stripping leaves "12345".
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.Point = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundToDigits(Decimal& d, long long keep) {
    // Nothing is dropped when keep covers every digit; this also leaves zero untouched.
    if (keep >= static_cast<long long>(d.Digits.size())) {
        return;
    }
    // A negative keep means the first digit lies past the last wanted place, so the value becomes
    // zero: 0.004 to one decimal gives keep -2 + 1 = -1.
    if (keep < 0) {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    // Only the first dropped digit decides, which rounds halves away from zero on the decimal
    // digits: keep 0 on 0.5 ("5", Point 0) rounds up to "1" with Point 1.
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carry: trailing nines become zeros. If all of them were nines, a leading 1 is added and
        // Point grows, so 9.995 to two decimals ("9995", keep 3) becomes "1000" with Point 2,
        // which is 10.
        std::size_t i = d.Digits.size();
        while (i > 0 && d.Digits[i - 1] == '9') {
            d.Digits[--i] = '0';
        }
        if (i == 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Point;
        } else {
            ++d.Digits[i - 1];
        }
    }
    // The carry can leave zeros at the end: 1.96 to one decimal gives "20", which becomes "2".
    StripTrailingZeros(d);
}

// The digits before the point count toward keep: 123.456 (Point 3) to one decimal keeps 4 digits,
// "1235", which is 123.5.
void RoundToDecimals(Decimal& d, int decimals) {
    RoundToDigits(d, static_cast<long long>(d.Point) + decimals);
}

// Digits of the integer part, without leading zeros ("" for zero).
std::string IntegerDigits(const Decimal& d) {
    // Point <= 0 gives an empty string. Places past the last digit read as '0', so "12" with Point
    // 4 gives "1200".
    std::string s;
    for (int i = 0; i < d.Point; ++i) {
        s.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(i)]
                                                          : '0');
    }
    return s;
}

// The first `count` digits after the decimal point.
std::string FractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // A negative index (before the first digit) and an index past the last digit both read as
        // '0', so "5" with Point -2 and count 3 gives "005". Only truncates; callers round first.
        const long long index = static_cast<long long>(d.Point) + i;
        s.push_back(index >= 0 && index < static_cast<long long>(d.Digits.size())
                        ? d.Digits[static_cast<std::size_t>(index)]
                        : '0');
    }
    return s;
}

// A separator goes before each digit that has a multiple of three digits after it: "1234567" gives
// "1,234,567". Four or fewer digits get at most one, and the separator may be several bytes long.
std::string Group(const std::string& digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separator;
        }
        out.push_back(digits[i]);
    }
    return out;
}

// NaN and the infinities bypass every pattern and get these fixed texts.
std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

// The magnitude is zero-padded to minDigits before the sign is added: (-5, true, 2) gives "-05",
// (3, true, 2) gives "+03", and (20, false, 1) gives "20".
std::string ExponentText(int exponent, bool alwaysSign, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    if (exponent < 0) {
        return "-" + digits;
    }
    return alwaysSign ? "+" + digits : digits;
}

// newlocale with an empty name takes LC_NUMERIC from the environment without touching the process
// locale. If that fails, the defaults '.' and ',' stay.
TFormatSettings FromUserLocale() {
    TFormatSettings settings;
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return settings;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // A decimal separator longer than one byte does not fit the char field, so such a locale keeps
    // '.'.
    if (radix != nullptr && std::strlen(radix) == 1) {
        settings.DecimalSeparator = radix[0];
    }
    const char* thousands = nl_langinfo_l(THOUSEP, user);
    // An empty thousands separator keeps ','; a multi-byte one is copied whole.
    if (thousands != nullptr && thousands[0] != '\0') {
        settings.ThousandSeparator = thousands;
    }
    // Both strings are copied into settings before this point, because nl_langinfo_l returns
    // storage that belongs to the locale object being freed.
    freelocale(user);
    return settings;
}

// ---- printf-style conversions ----

struct Directive {
    // Flags come from '-', '+', ' ', '0' and '#'. Left wins over Zero in Pad, and Plus wins over
    // Space in SignOf.
    bool Left = false;
    bool Plus = false;
    bool Space = false;
    bool Zero = false;
    bool Alternate = false;
    // After FormatArgs, Width is never negative, because a negative '*' width sets Left instead.
    int Width = 0;
    // -1 means no precision was given. Floats then use 6, integers allow the '0' flag, and strings
    // are not cut.
    int Precision = -1;
    // One of diuxXsfeEgG; FormatArgs builds a Directive only for these letters.
    char Conversion = 0;
};

// Pads body (after its sign, if zeros) to the field width.
std::string Pad(const Directive& directive, std::string sign, std::string body, bool zeroAllowed) {
    // The width is compared with sign plus body as measured by Utf8Length, not in bytes. A body
    // already at or over the width is returned whole, never cut.
    const std::size_t length = Utf8Length(sign) + Utf8Length(body);
    const std::size_t width = static_cast<std::size_t>(std::max(directive.Width, 0));
    if (length >= width) {
        return sign + body;
    }
    const std::size_t fill = width - length;
    if (directive.Left) {
        return sign + body + std::string(fill, ' ');
    }
    // Zero fill goes between the sign and the digits: %06.2f of -3.14159 gives "-" + "0" + "3.14"
    // = "-03.14". Callers refuse zero fill for non-finite values, strings and integers with a
    // precision.
    if (directive.Zero && zeroAllowed) {
        return sign + std::string(fill, '0') + body;
    }
    return std::string(fill, ' ') + sign + body;
}

// A minus is written only when negative. Otherwise the result is '+' if asked, else a space if
// asked, else nothing.
std::string SignOf(const Directive& directive, bool negative) {
    if (negative) {
        return "-";
    }
    if (directive.Plus) {
        return "+";
    }
    return directive.Space ? " " : "";
}

// An empty integer part shows as "0". The separator is written when there are decimals or '#'
// forces it. The Decimal must already be rounded to decimals, since FractionDigits only truncates.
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

// Writes the first digit, then decimals more digits padded with '0', then e and a signed two-digit
// exponent from Point - 1. For example, 1234.5 rounded to "123" (Point 4) with 2 decimals gives
// "1.23e+03"; zero gets exponent +00.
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

// Drops trailing zeros after the separator, then the separator itself if nothing follows it:
// "2.500" gives "2.5" and "3.000" gives "3". Text without the separator is returned as it is.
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
    // 'E' and 'G' give an upper-case exponent letter; the NAN and INF texts are upper-case for
    // every letter.
    const char e = std::isupper(static_cast<unsigned char>(directive.Conversion)) ? 'E' : 'e';
    if (!std::isfinite(value)) {
        // NaN compares false with 0, so it never gets a minus but can still get '+' or ' '.
        const bool negative = value < 0;
        return Pad(directive, SignOf(directive, negative), std::isnan(value) ? "NAN" : "INF",
                   false);
    }
    Decimal d = ToDecimal(value);
    const int precision = directive.Precision < 0 ? 6 : directive.Precision;
    std::string body;
    // FormatArgs only lets f, e, E, g and G reach here, so default covers g and G.
    switch (std::tolower(static_cast<unsigned char>(directive.Conversion))) {
        case 'f':
            RoundToDecimals(d, precision);
            body = FixedBody(d, precision, directive.Alternate);
            break;
        case 'e':
            // For e, the precision counts digits after the first, so one more digit is kept.
            RoundToDigits(d, precision + 1LL);
            body = ScientificBody(d, precision, directive.Alternate, e);
            break;
        default: {
            // For g, the precision is the total number of significant digits, at least 1. The
            // style follows the exponent after rounding: 999999.5 at precision 6 rounds to "1"
            // with Point 7, exponent 6, and so goes scientific as "1e+06".
            const int significant = std::max(precision, 1);
            RoundToDigits(d, significant);
            const int exponent = d.IsZero() ? 0 : d.Point - 1;
            // Fixed style gets significant - 1 - exponent decimals: 0.0001234 (exponent -4) gets 9
            // and reads "0.000123400" before trimming.
            if (exponent >= -4 && exponent < significant) {
                body = FixedBody(d, significant - 1 - exponent, directive.Alternate);
            } else {
                body = ScientificBody(d, significant - 1, directive.Alternate, e);
            }
            if (!directive.Alternate) {
                // The exponent is split off before trimming, because its digits would otherwise be
                // taken for fraction zeros: "1.00000e+10" would lose the final 0 of "+10".
                const std::size_t at = body.find(e);
                const std::string tail = at == std::string::npos ? "" : body.substr(at);
                body = TrimFraction(body.substr(0, at)) + tail;
            }
            break;
        }
    }
    // A value that rounded to zero, or -0.0, prints without a minus: -0.001 with %.2f gives
    // "0.00".
    return Pad(directive, SignOf(directive, d.Negative && !d.IsZero()), body, true);
}

std::string ConvertInteger(const Directive& directive, long long value) {
    // Every integer arrives as long long. u, x and X read it as unsigned long long, so -1 shows as
    // the largest unsigned long long value, in decimal or hex.
    char buffer[32];
    bool negative = false;
    std::to_chars_result result{};
    switch (directive.Conversion) {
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
            negative = value < 0;
            result = std::to_chars(buffer, buffer + sizeof buffer, value);
            break;
    }
    // The '-' written by to_chars is dropped here and added back by SignOf, so zero fill can go
    // between them.
    std::string digits(negative ? buffer + 1 : buffer, result.ptr);
    // A precision is a minimum digit count (%.5d of 42 gives "00042"), and it turns off '0' flag
    // padding in Pad.
    if (directive.Precision >= 0 && static_cast<int>(digits.size()) < directive.Precision) {
        digits.insert(0, static_cast<std::size_t>(directive.Precision) - digits.size(), '0');
    }
    // Only d and i take a sign or the '+' and ' ' flags; u, x and X never do.
    const bool signedConversion = directive.Conversion == 'd' || directive.Conversion == 'i';
    const std::string sign = signedConversion ? SignOf(directive, negative) : "";
    return Pad(directive, sign, digits, directive.Precision < 0);
}

std::string ConvertString(const Directive& directive, std::string_view s) {
    // A precision cuts the text to a prefix chosen by Utf8Prefix. The '0' flag is ignored, so
    // padding is always spaces.
    if (directive.Precision >= 0) {
        s = Utf8Prefix(s, static_cast<std::size_t>(directive.Precision));
    }
    return Pad(directive, "", std::string(s), false);
}

std::string Convert(const Directive& directive, const TFormatArg* arg) {
    // A missing argument (null) or one of the wrong variant kind gives an unpadded "?". It does
    // not shift the later arguments, since each directive has already taken its own.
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
        default:
            if (const auto* v = std::get_if<double>(arg)) {
                return ConvertFloat(directive, *v);
            }
            return "?";
    }
}

// ---- FormatFloat patterns ----

struct Section {
    // Prefix collects literal text before the first placeholder or '.'; Suffix collects every
    // literal after that, including text between placeholders.
    std::string Prefix;
    std::string Suffix;
    // IntegerPlaceholders counts '0' and '#' before the point. MinInteger counts them from the
    // first '0' on, so "#0" gives 1 and "0#" gives 2.
    int IntegerPlaceholders = 0;
    int MinInteger = 0;
    // MinFraction is the position of the last '0' after the point, and MaxFraction the position of
    // the last placeholder: ".0#0#" gives 3 and 4.
    int MinFraction = 0;
    int MaxFraction = 0;
    bool Thousands = false;
    bool Scientific = false;
    // ExponentSign is set by 'E+'. ExponentDigits counts the '0's right after the sign and sets
    // the exponent's minimum width.
    bool ExponentSign = false;
    int ExponentDigits = 0;
};

// Splits on ';' outside single or double quotes, at most twice, so a third section keeps any later
// ';'. At least one entry, possibly empty, is always returned: "0;(0);'zero'" gives three, and ""
// gives one empty entry.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

Section ParseSection(std::string_view text) {
    // Scans left to right. Anything not taken as a placeholder, point, comma or exponent is
    // literal text.
    Section s;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenZero = false;
    std::string* literal = &s.Prefix;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // An unterminated quote takes the rest of the section as literal text.
            const std::size_t end = text.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            *literal += text.substr(i + 1, stop - i - 1);
            i = stop;
        } else if ((c == '0' || c == '#') && !s.Scientific) {
            seenDigit = true;
            literal = &s.Suffix;
            if (seenPoint) {
                ++s.MaxFraction;
                if (c == '0') {
                    s.MinFraction = s.MaxFraction;
                }
            } else {
                ++s.IntegerPlaceholders;
                // Once a '0' is seen, every later integer placeholder also counts toward
                // MinInteger.
                seenZero = seenZero || c == '0';
                if (seenZero) {
                    ++s.MinInteger;
                }
            }
        } else if (c == '.' && !seenPoint && !s.Scientific) {
            seenPoint = true;
            literal = &s.Suffix;
        } else if (c == ',' && !seenPoint && !s.Scientific) {
            s.Thousands = true;
        } else if ((c == 'E' || c == 'e') && seenDigit && !s.Scientific && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-')) {
            s.Scientific = true;
            s.ExponentSign = text[i + 1] == '+';
            ++i;
            while (i + 1 < text.size() && text[i + 1] == '0') {
                ++s.ExponentDigits;
                ++i;
            }
        } else {
            literal->push_back(c);
        }
    }
    return s;
}

std::string FormatSection(const Section& s, double magnitude, bool withSign) {
    // withSign only asks for a '-' between Prefix and the number. All rounding happens on the
    // Decimal before any digit is read.
    Decimal d = ToDecimal(magnitude);
    std::string number;
    const char point = FormatSettings().DecimalSeparator;
    // Reads MaxFraction places and drops trailing zeros down to MinFraction. An empty result omits
    // the separator, so "0.##" gives "2.5" for 2.5 and "2" for 2.
    auto fraction = [&](const Decimal& value, int skip) {
        std::string digits =
            FractionDigits(value, s.MaxFraction + skip).substr(static_cast<std::size_t>(skip));
        while (static_cast<int>(digits.size()) > s.MinFraction && digits.back() == '0') {
            digits.pop_back();
        }
        return digits.empty() ? std::string() : std::string(1, point) + digits;
    };
    if (s.Scientific) {
        // Keeps one leading digit plus MaxFraction more. The copy with Point 1 lets FractionDigits
        // read the digits after the first. For example, 123456 with "0.00E+00" becomes "123" with
        // Point 6, then "1.23E+05"; the letter is always 'E'.
        RoundToDigits(d, 1LL + s.MaxFraction);
        const int exponent = d.IsZero() ? 0 : d.Point - 1;
        Decimal mantissa = d;
        mantissa.Point = d.IsZero() ? 0 : 1;
        number = d.IsZero() ? "0" : std::string(1, d.Digits[0]);
        number += fraction(mantissa, 0);
        number += 'E' + ExponentText(exponent, s.ExponentSign, s.ExponentDigits);
    } else {
        // Without a '0' before the point, a value below 1 has no integer digits, so "#.##" gives
        // ".5" for 0.5. Under ",0", 1234567.891 rounds to 1234568 and is grouped as "1,234,568".
        RoundToDecimals(d, s.MaxFraction);
        std::string integer = IntegerDigits(d);
        if (static_cast<int>(integer.size()) < s.MinInteger) {
            integer.insert(0, static_cast<std::size_t>(s.MinInteger) - integer.size(), '0');
        }
        number = (s.Thousands ? Group(integer, FormatSettings().ThousandSeparator) : integer) +
                 fraction(d, 0);
    }
    // The sign follows rounding: -0.004 under "0.00" gives "0.00", not "-0.00".
    const bool negative = withSign && !d.IsZero();
    return s.Prefix + (negative ? "-" : "") + number + s.Suffix;
}

}  // namespace

TFormatSettings& FormatSettings() {
    // Built from the user's locale on the first call. The returned reference is writable, and any
    // change applies to every later call in the process.
    static TFormatSettings settings = FromUserLocale();
    return settings;
}

std::string FormatArgs(std::string_view pattern, const std::vector<TFormatArg>& args) {
    // Each directive is read in order: flags, width, '.' precision, any 'l' or 'h' modifiers, then
    // the conversion letter. take() hands out arguments left to right and returns null once they
    // run out.
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> const TFormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    auto number = [&](std::size_t& i) {
        // A '*' consumes the next argument as the number; a missing or non-integer argument gives
        // 0, and values are clamped to -4096..4096. Written digits stop growing at 4096, so
        // "%99999d" uses width 4096.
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
        // start keeps the position of '%', so unrecognised text can be copied back unchanged.
        const std::size_t start = i++;
        if (i < pattern.size() && pattern[i] == '%') {
            out.push_back('%');
            continue;
        }
        Directive directive;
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
        // A negative '*' width means left alignment with its magnitude: %*d with -5 pads on the
        // right to 5.
        if (directive.Width < 0) {
            directive.Left = true;
            directive.Width = -directive.Width;
        }
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            // A negative precision from '*' counts as 0.
            directive.Precision = std::max(number(i), 0);
        }
        // Length modifiers are accepted and skipped, since every integer already arrives as long
        // long.
        while (i < pattern.size() && (pattern[i] == 'l' || pattern[i] == 'h')) {
            ++i;
        }
        static constexpr std::string_view kConversions = "diuxXsfeEgG";
        // An unknown letter, or a pattern that ends mid-directive, copies the text from '%'
        // through that letter or to the end: "%q" stays "%q" and "%5" stays "%5". A '*' inside it
        // has still used up an argument.
        if (i >= pattern.size() || kConversions.find(pattern[i]) == std::string_view::npos) {
            // Not a conversion: the text stands as written.
            out += pattern.substr(start, std::min(i + 1, pattern.size()) - start);
            continue;
        }
        directive.Conversion = pattern[i];
        // The conversion's own argument is taken after any '*' arguments, in pattern order.
        out += Convert(directive, take());
    }
    return out;
}

std::string FloatToStr(double value) {
    // Writes every significant digit ToDecimal kept, with no further rounding.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    const Decimal d = ToDecimal(value);
    if (d.IsZero()) {
        return "0";
    }
    std::string out = d.Negative ? "-" : "";
    const int digits = static_cast<int>(d.Digits.size());
    // 0.00001 (Point -4) stays positional as "0.00001", while 0.000001 (Point -5) becomes "1E-6"
    // and 1E15 (Point 16) becomes "1E15".
    if (d.Point <= kSignificantDigits && d.Point >= -4) {
        const std::string integer = IntegerDigits(d);
        out += integer.empty() ? "0" : integer;
        // Negative when Point exceeds the digit count, e.g. 1200 ("12", Point 4), so no separator
        // is written.
        const int fractionLength = digits - d.Point;
        if (fractionLength > 0) {
            out.push_back(FormatSettings().DecimalSeparator);
            out += FractionDigits(d, fractionLength);
        }
        return out;
    }
    out.push_back(d.Digits[0]);
    if (digits > 1) {
        out.push_back(FormatSettings().DecimalSeparator);
        out += d.Digits.substr(1);
    }
    // The exponent has no '+' and no zero padding.
    return out + "E" + ExponentText(d.Point - 1, false, 1);
}

std::string FormatFloat(std::string_view pattern, double value) {
    // Non-finite values ignore the pattern. An empty first section falls back to FloatToStr even
    // when other sections follow it.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    const std::vector<std::string_view> sections = SplitSections(pattern);
    if (sections[0].empty()) {
        return FloatToStr(value);
    }
    // The negative section gets the magnitude and no sign, so "0;(0)" gives "(5)" for -5. -0.0 is
    // not below zero and goes on to the zero section.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        return FormatSection(ParseSection(sections[1]), -value, false);
    }
    // Only an exact zero, including -0.0, picks this section; a small value that merely rounds to
    // zero does not.
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        return FormatSection(ParseSection(sections[2]), 0.0, false);
    }
    // Otherwise the first section formats the magnitude and adds '-' for negatives that do not
    // round to zero.
    return FormatSection(ParseSection(sections[0]), std::fabs(value), value < 0);
}

}  // namespace platform
