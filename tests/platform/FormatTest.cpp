/*
 * Tests FloatToStr, FormatFloat and Format, and reading separators from a named locale. The
 * Formatting fixture sets the process-wide FormatSettings() to a full stop and comma before each
 * test and restores the saved value after, so tests that change separators cannot leak into later
 * ones. NumericLocale switches the C library's LC_NUMERIC to show that results follow
 * FormatSettings, not the C locale. Most tests are tables of inputs and expected text checked in
 * one loop, with the row printed on failure.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/Format.h"
#include "platform/FormatLocale.h"

namespace platform {
namespace {

// Each test starts from '.' and ',' and restores what it found.
class Formatting : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before overwriting. TearDown writes it back even when a test changed the settings
        // itself, as DecimalCommaAndOtherThousandsSeparator does.
        saved_ = FormatSettings();
        FormatSettings() = TFormatSettings{'.', ","};
    }
    void TearDown() override { FormatSettings() = saved_; }

  private:
    TFormatSettings saved_;
};

// The rows pin the switch between plain and exponent form: 1e20 and 1e-7 use E with an unpadded
// exponent, while 0.00001 stays plain. Fifteen significant digits are kept, so 1234567890123456
// becomes 1.23456789012346E15 and 0.1 + 0.2 prints as 0.3. Negative zero prints as 0; NaN and the
// infinities print as upper-case words.
TEST_F(Formatting, FloatToStrGivesTheShortestGeneralForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {2001, "2001"},
        {0.1, "0.1"},
        {1e20, "1E20"},
        {1e-7, "1E-7"},
        {-2.5, "-2.5"},
        {273.15, "273.15"},
        {3273.15, "3273.15"},
        {0, "0"},
        {-0.0, "0"},
        {0.00001, "0.00001"},
        {1.5e-6, "1.5E-6"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FloatToStr(row.value), row.text);
    }
}

TEST_F(Formatting, FormatFloatPatterns) {
    const struct {
        const char* pattern;
        double value;
        const char* text;
    } rows[] = {
        {",0.##", 524288, "524,288"},
        {",0.##", 1234.5, "1,234.5"},
        {",0.##", 999.999, "1,000"},
        {",0.##", -1234567.891, "-1,234,567.89"},
        {"0.00", 3.14159, "3.14"},
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.001, "0.00"},
        {"0.00", 0, "0.00"},
        {"#.##", 0.5, ".5"},
        {"#.##", 12.3456, "12.35"},
        {"000", 7, "007"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.0, "1.0"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0E-0", 0.00012, "1.2E-4"},
        {"0;(0);'zero'", -5, "(5)"},
        {"0;(0);'zero'", 0, "zero"},
        {"0;(0);'zero'", 5, "5"},
        {"0' K'", 300, "300 K"},
        {"", 2.5, "2.5"},
        {"0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FormatFloat(row.pattern, row.value), row.text)
            << "pattern \"" << row.pattern << "\" value " << row.value;
    }
}

// Unlike C printf on these exactly representable values, halves round away from zero: 2.5 gives 3
// and 12.25 gives 12.3. -0.0001 at three places loses its sign, infinity under %f gives INF, and a
// std::string argument is taken like a C string.
TEST_F(Formatting, FormatFollowsPrintfPatterns) {
    EXPECT_EQ(Format("%d.%d.%d.%d", 1, 5, 2, 5), "1.5.2.5");
    EXPECT_EQ(Format("%.1f", 12.25), "12.3");
    EXPECT_EQ(Format("%.0f", 1450.0), "1450");
    EXPECT_EQ(Format("%.0f", 2.5), "3");
    EXPECT_EQ(Format("%.3f", -0.0001), "0.000");
    EXPECT_EQ(Format("%.2f ", 0.5), "0.50 ");
    EXPECT_EQ(Format("%8.3f|%-6d|%06d", 3.14159, 42, -42), "   3.142|42    |-00042");
    EXPECT_EQ(Format("%+d %x %X %u", 7, 255, 255, 3), "+7 ff FF 3");
    EXPECT_EQ(Format("%s-%.1f;%s", "SiO2", 50.0, std::string("Al2O3")), "SiO2-50.0;Al2O3");
    EXPECT_EQ(Format("%e", 12345.678), "1.234568e+04");
    EXPECT_EQ(Format("%g|%g|%g", 0.0001, 1e-5, 123456789.0), "0.0001|1e-05|1.23457e+08");
    EXPECT_EQ(Format("%.0fC", 1726.4), "1726C");
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("%5s|%.2s", "ab", "\xD0\x96\xD0\x96\xD0\x96"), "   ab|\xD0\x96\xD0\x96");
    EXPECT_EQ(Format("%f", std::numeric_limits<double>::infinity()), "INF");
}

// Width and precision of %s count characters by the rule of platform/Utf8.h, so a malformed
// byte is one character and a well-formed sequence is never cut.
TEST_F(Formatting, StringWidthAndPrecisionCountCharacters) {
    // Besides the multi-byte rows, %.0s yields nothing and %2s pads an empty string to two spaces.
    const struct {
        const char* pattern;
        const char* arg;
        const char* text;
    } rows[] = {
        {"%-3s|", "\xD0\x96", "\xD0\x96  |"},
        {"%.1s|", "\xE2\x82\xAC!", "\xE2\x82\xAC|"},
        {"%.1s|", "\xC0\x80", "\xC0|"},
        {"%3s|", "\xC0\x80", " \xC0\x80|"},
        {"%.1s|", "\xE2\x82", "\xE2|"},
        {"%.0s|", "abc", "|"},
        {"%2s|", "", "  |"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Format(row.pattern, row.arg), row.text) << row.pattern << " " << row.arg;
    }
}

// A mismatched or missing argument becomes ? in its place while the rest of the text is still
// produced. %f does not accept an int. A lone trailing % and an unknown conversion such as %q are
// copied through unchanged.
TEST_F(Formatting, WrongOrMissingArgumentsGiveAQuestionMark) {
    EXPECT_EQ(Format("%d", 2.5), "?");
    EXPECT_EQ(Format("%s", 3), "?");
    EXPECT_EQ(Format("%d and %d", 1), "1 and ?");
    EXPECT_EQ(Format("%f", 2), "?");
    EXPECT_EQ(Format("50%"), "50%");
    EXPECT_EQ(Format("%q %", 1), "%q %");
}

// The separators are plain data. A decimal comma reaches FloatToStr, %f in Format and FormatFloat,
// and the thousands separator may be a string of more than one byte.
TEST_F(Formatting, DecimalCommaAndOtherThousandsSeparator) {
    FormatSettings() = TFormatSettings{',', "\xC2\xA0"};
    EXPECT_EQ(FloatToStr(273.15), "273,15");
    EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
    EXPECT_EQ(Format("%.2f", 0.5), "0,50");
    EXPECT_EQ(FormatFloat(",0.##", 524288.25),
              "524\xC2\xA0"
              "288,25");
}

// A locale whose decimal separator is a comma and thousands separator a full stop;
// scripts/setup.sh generates it.
constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

// Switches the C library's numeric locale for one test and restores it.
class NumericLocale {
  public:
    // The current name is copied into a std::string before switching, because a later setlocale
    // call may overwrite the buffer the returned pointer refers to.
    explicit NumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        // setlocale returns nullptr for a locale it cannot load and leaves the current one in
        // place, so Switched tells the test whether to go on.
        switched_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // Copying is deleted so that exactly one destructor restores the saved locale.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool Switched() const { return switched_; }

  private:
    std::string saved_;
    bool switched_ = false;
};

// Two guards come first: the locale must exist, and snprintf must really write a decimal comma.
// Only then do the three expectations show that Format, FloatToStr and FormatFloat take their
// separators from FormatSettings alone.
TEST_F(Formatting, TheCLocaleDoesNotChangeResults) {
    const NumericLocale german(kDecimalCommaLocale);
    ASSERT_TRUE(german.Switched())
        << kDecimalCommaLocale << " is not installed; scripts/setup.sh generates it";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.25);
    ASSERT_STREQ(printed, "1,25") << "the C library should write a decimal comma now";

    EXPECT_EQ(Format("%.2f", 1.25), "1.25");
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FormatFloat(",0.##", 1234.5), "1,234.5");
}

// Not a Formatting test: SettingsOfLocale returns settings for a name without touching
// FormatSettings(). An unknown name gives the defaults, a full stop and a comma.
TEST(FormatLocale, ReadsTheSeparatorsOfANamedLocale) {
    const struct {
        const char* locale;
        char decimal;
        const char* thousands;
    } rows[] = {
        {kDecimalCommaLocale, ',', "."},
        // The C locale has no thousands separator, so the default one stays.
        {"C", '.', ","},
        {"xx_NOWHERE.UTF-8", '.', ","},
    };
    for (const auto& row : rows) {
        const TFormatSettings settings = formatting::SettingsOfLocale(row.locale);
        EXPECT_EQ(settings.DecimalSeparator, row.decimal) << row.locale;
        EXPECT_EQ(settings.ThousandSeparator, row.thousands) << row.locale;
    }
}

}  // namespace
}  // namespace platform
