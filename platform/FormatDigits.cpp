/*
 * Implements the digit model declared in FormatDigits.h. ToDecimal turns a finite double into a
 * Decimal, RoundToDigits and RoundToDecimals shorten it in place, and IntegerDigits,
 * FractionDigits, Group and ExponentText read its digits back as text. Every path that shortens a
 * Decimal ends in StripTrailingZeros, so the no-trailing-zeros form holds between calls.
 */
#include "platform/FormatDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform::formatting {

namespace {

// Restores the no-trailing-zeros form and sets Point to 0 once no digit is left, so every zero
// looks alike.
void StripTrailingZeros(Decimal& d) {
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
    if (d.Digits.empty()) {
        d.Point = 0;
    }
}

}  // namespace

Decimal ToDecimal(double value) {
    Decimal d;
    d.Negative = std::signbit(value);
    if (value == 0.0) {
        return d;
    }
    char buffer[64];
    // With 14 decimals in scientific form, 0.1 gives "1.00000000000000e-01", which becomes Digits
    // "1" and Point 0 after stripping.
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
    // from_chars rejects a leading '+', so it is skipped before parsing.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.Point = exponent + 1;
    StripTrailingZeros(d);
    return d;
}

void RoundToDigits(Decimal& d, long long keep) {
    if (keep >= static_cast<long long>(d.Digits.size())) {
        return;
    }
    if (keep < 0) {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    // Only the first dropped digit counts: "1449" kept to 2 gives "14", while "145" gives "15".
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.Digits.size();
        while (i > 0 && d.Digits[i - 1] == '9') {
            d.Digits[--i] = '0';
        }
        // When every kept digit was a nine, a leading 1 is inserted and Point grows, so "99" kept
        // to 1 becomes "1" with Point one higher.
        if (i == 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Point;
        } else {
            ++d.Digits[i - 1];
        }
    }
    StripTrailingZeros(d);
}

void RoundToDecimals(Decimal& d, int decimals) {
    // keep can be zero or negative for small values; RoundToDigits turns those into zero or a
    // single rounded-up digit.
    RoundToDigits(d, static_cast<long long>(d.Point) + decimals);
}

std::string IntegerDigits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.Point; ++i) {
        s.push_back(i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(i)]
                                                          : '0');
    }
    return s;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        const long long index = static_cast<long long>(d.Point) + i;
        s.push_back(index >= 0 && index < static_cast<long long>(d.Digits.size())
                        ? d.Digits[static_cast<std::size_t>(index)]
                        : '0');
    }
    return s;
}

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

}  // namespace platform::formatting
