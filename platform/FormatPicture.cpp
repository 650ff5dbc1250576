/*
 * Lays out doubles on the Decimal model. FormatFloat splits a pattern into up to three sections
 * and picks one by the value's sign or zeroness. It then parses that section into a Section of
 * placeholder counts and literal text, which FormatSection uses to round and write the number.
 * Separators come from FormatSettings() at each call.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "platform/FormatDigits.h"

// FloatToStr and the digit-placeholder patterns of FormatFloat, whose empty pattern falls back
// to FloatToStr.

namespace platform {

namespace {

using formatting::Decimal;
using formatting::ExponentText;
using formatting::FractionDigits;
using formatting::Group;
using formatting::IntegerDigits;
using formatting::kSignificantDigits;
using formatting::RoundToDecimals;
using formatting::RoundToDigits;
using formatting::ToDecimal;

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

struct Section {
    // Prefix holds literal text before the first placeholder or '.', and Suffix holds every
    // literal after it.
    std::string Prefix;
    std::string Suffix;
    int IntegerPlaceholders = 0;
    // MinInteger counts integer placeholders from the first '0' on, so "#0#" gives 2. The integer
    // part is left-padded with zeros to that count.
    int MinInteger = 0;
    // MinFraction is the position of the last '0' after the point, and MaxFraction the position of
    // the last placeholder: "0.0##" gives 1 and 3.
    int MinFraction = 0;
    int MaxFraction = 0;
    bool Thousands = false;
    bool Scientific = false;
    bool ExponentSign = false;
    int ExponentDigits = 0;
};

// Splits on ';' outside quotes, at most twice, and always returns at least one entry, which may be
// empty.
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
    Section s;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenZero = false;
    std::string* literal = &s.Prefix;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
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
    // withSign only places '-' between Prefix and the number. Rounding is done before any digit is
    // read.
    Decimal d = ToDecimal(magnitude);
    std::string number;
    const char point = FormatSettings().DecimalSeparator;
    // Trailing zeros are dropped down to MinFraction, and an empty fraction omits the separator:
    // "0.0#" gives "3.5" for 3.5 and "3.0" for 3.
    auto fraction = [&](const Decimal& value, int skip) {
        std::string digits =
            FractionDigits(value, s.MaxFraction + skip).substr(static_cast<std::size_t>(skip));
        while (static_cast<int>(digits.size()) > s.MinFraction && digits.back() == '0') {
            digits.pop_back();
        }
        return digits.empty() ? std::string() : std::string(1, point) + digits;
    };
    if (s.Scientific) {
        // Keeps 1 + MaxFraction digits. The mantissa copy with Point 1 lets FractionDigits read
        // the digits after the first, so 0.000456 under "0.0E+0" gives "4.6E-4".
        RoundToDigits(d, 1LL + s.MaxFraction);
        const int exponent = d.IsZero() ? 0 : d.Point - 1;
        Decimal mantissa = d;
        mantissa.Point = d.IsZero() ? 0 : 1;
        number = d.IsZero() ? "0" : std::string(1, d.Digits[0]);
        number += fraction(mantissa, 0);
        number += 'E' + ExponentText(exponent, s.ExponentSign, s.ExponentDigits);
    } else {
        RoundToDecimals(d, s.MaxFraction);
        std::string integer = IntegerDigits(d);
        if (static_cast<int>(integer.size()) < s.MinInteger) {
            integer.insert(0, static_cast<std::size_t>(s.MinInteger) - integer.size(), '0');
        }
        number = (s.Thousands ? Group(integer, FormatSettings().ThousandSeparator) : integer) +
                 fraction(d, 0);
    }
    // A value that rounds to zero gets no minus: -0.004 under "0.00" gives "0.00".
    const bool negative = withSign && !d.IsZero();
    return s.Prefix + (negative ? "-" : "") + number + s.Suffix;
}

}  // namespace

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    const Decimal d = ToDecimal(value);
    if (d.IsZero()) {
        return "0";
    }
    std::string out = d.Negative ? "-" : "";
    const int digits = static_cast<int>(d.Digits.size());
    // Positional while Point is between -4 and 15: 123.25 gives "123.25" and 0.0001 gives
    // "0.0001". Beyond that range the form is d.dddE±n, as in "1.5E20".
    if (d.Point <= kSignificantDigits && d.Point >= -4) {
        const std::string integer = IntegerDigits(d);
        out += integer.empty() ? "0" : integer;
        // Zero or negative when there are no fraction digits, e.g. 1200 ("12", Point 4), so no
        // separator is written.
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
    return out + "E" + ExponentText(d.Point - 1, false, 1);
}

std::string FormatFloat(std::string_view pattern, double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    const std::vector<std::string_view> sections = SplitSections(pattern);
    if (sections[0].empty()) {
        return FloatToStr(value);
    }
    // The negative section gets the magnitude with no sign, so "0;'minus '0" gives "minus 7" for
    // -7. -0.0 is not below zero and goes on to the zero section.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        return FormatSection(ParseSection(sections[1]), -value, false);
    }
    // Only an exact zero, including -0.0, picks the zero section; a small nonzero value uses the
    // first or negative section even if it rounds to zero.
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        return FormatSection(ParseSection(sections[2]), 0.0, false);
    }
    return FormatSection(ParseSection(sections[0]), std::fabs(value), value < 0);
}

}  // namespace platform
