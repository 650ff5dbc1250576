#pragma once

// Internal to pd_platform: the decimal digit model behind Format, FloatToStr and FormatFloat.
//
// Numbers are converted with std::to_chars, which ignores the C locale, and then laid out with
// the separators of FormatSettings(). Decimal rounding works on the 15 significant digits a
// double holds reliably and rounds halves away from zero, so 2.675 shows as "2.68" and 0.125 as
// "0.13", as a reader of the decimal value expects.

#include <string>

namespace platform::formatting {

inline constexpr int kSignificantDigits = 15;

// value = 0.Digits x 10^Point, Digits without leading or trailing zeros; zero has no digits.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Point = 0;

    bool IsZero() const { return Digits.empty(); }
};

// The finite value with kSignificantDigits significant digits.
Decimal ToDecimal(double value);

// Keeps the first `keep` digits, rounding half away from zero.
void RoundToDigits(Decimal& d, long long keep);
// Keeps `decimals` digits after the decimal point, rounding half away from zero.
void RoundToDecimals(Decimal& d, int decimals);

// Digits of the integer part, without leading zeros ("" for zero).
std::string IntegerDigits(const Decimal& d);
// The first `count` digits after the decimal point.
std::string FractionDigits(const Decimal& d, int count);

// The digits with the separator between groups of three, counted from the right.
std::string Group(const std::string& digits, const std::string& separator);

// A decimal exponent with at least minDigits digits; '+' only when alwaysSign.
std::string ExponentText(int exponent, bool alwaysSign, int minDigits);

}  // namespace platform::formatting
