/*
 * Pins down the base control TPD2c apart from its painting: its starting state, which setters
 * request a repaint, and how temperature limits are checked, clamped and reported. It also covers
 * how a change of temperature unit converts the limits, the curve points and the area seeds, and
 * how SetSplinesData copies curve points. Messages reach the tests through the messages vector of
 * the RecordedMessages fixture. The repaint tests call Update first, so any paint request seen
 * afterwards comes from the setter under test.
 */
#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pd2c/PD2C.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c::TPD2c;
using pd2c_test::RecordedMessages;

// All 16 area records start named by their one-based index, single-phase and with zero seeds. The
// temperature range starts at 0-1000 C, and the full range equals it.
TEST(BaseControl, StartsWithDocumentedState) {
    const TPD2c control;
    for (std::size_t i = 0; i < 16; ++i) {
        const pd2c::TPhaseArea& area = control.AreaList()[i];
        EXPECT_EQ(area.Name, "Identifier for Area" + std::to_string(i + 1));
        EXPECT_FALSE(area.TwoPhase);
        EXPECT_EQ(area.SeedX, 0.0f);
        EXPECT_EQ(area.SeedY, 0.0f);
    }
    EXPECT_EQ(control.GraphKind(), pd2c::gkHorizontal);
    EXPECT_TRUE(control.Border());
    EXPECT_EQ(control.PaperColor(), platform::clBtnFace);
    EXPECT_FALSE(control.DrawSplines());
    EXPECT_FALSE(control.DrawAreas());
    EXPECT_EQ(control.Areas(), 0);
    EXPECT_EQ(control.LowTLimit(), 0);
    EXPECT_EQ(control.HighTLimit(), 1000);
    EXPECT_EQ(control.TUnits(), pd::tuC);
    EXPECT_FALSE(control.Zoomed());
    EXPECT_TRUE(control.CurveX().empty());
    EXPECT_TRUE(control.CurveY().empty());
    EXPECT_EQ(control.CurveLastIndex(), 0);
    EXPECT_EQ(control.FullLowT(), 0);
    EXPECT_EQ(control.FullHighT(), 1000);
}

// Each setter, called with the stored value and with another one.
struct SwitchCase {
    const char* Name;
    // Writes the value a fresh control already holds, which must not request a paint.
    std::function<void(TPD2c&)> SetSame;
    // Writes a different value, which must be stored and must request a paint.
    std::function<void(TPD2c&)> SetOther;
    // Checks that the getter returns SetOther's value, or its clamped form.
    std::function<bool(const TPD2c&)> HoldsOther;
};

// SetAreas(20) is stored as 16, the size of the area list, and still counts as a change from 0.
TEST(BaseControl, SwitchesRepaintOnlyWhenChanged) {
    const std::vector<SwitchCase> cases = {
        {"GraphKind", [](TPD2c& c) { c.SetGraphKind(pd2c::gkHorizontal); },
         [](TPD2c& c) { c.SetGraphKind(pd2c::gkVertical); },
         [](const TPD2c& c) { return c.GraphKind() == pd2c::gkVertical; }},
        {"Border", [](TPD2c& c) { c.SetBorder(true); }, [](TPD2c& c) { c.SetBorder(false); },
         [](const TPD2c& c) { return !c.Border(); }},
        {"PaperColor", [](TPD2c& c) { c.SetPaperColor(platform::clBtnFace); },
         [](TPD2c& c) { c.SetPaperColor(platform::clOlive); },
         [](const TPD2c& c) { return c.PaperColor() == platform::clOlive; }},
        {"DrawSplines", [](TPD2c& c) { c.SetDrawSplines(false); },
         [](TPD2c& c) { c.SetDrawSplines(true); }, [](const TPD2c& c) { return c.DrawSplines(); }},
        {"DrawAreas", [](TPD2c& c) { c.SetDrawAreas(false); },
         [](TPD2c& c) { c.SetDrawAreas(true); }, [](const TPD2c& c) { return c.DrawAreas(); }},
        {"Areas", [](TPD2c& c) { c.SetAreas(0); }, [](TPD2c& c) { c.SetAreas(8); },
         [](const TPD2c& c) { return c.Areas() == 8; }},
        {"Areas above 16", [](TPD2c& c) { c.SetAreas(0); }, [](TPD2c& c) { c.SetAreas(20); },
         [](const TPD2c& c) { return c.Areas() == 16; }},
    };
    for (const SwitchCase& c : cases) {
        TPD2c control;
        // Update comes first so that a later paint request can only come from the setters.
        control.Update();
        c.SetSame(control);
        EXPECT_FALSE(control.PaintPending()) << c.Name;
        c.SetOther(control);
        EXPECT_TRUE(c.HoldsOther(control)) << c.Name;
        EXPECT_TRUE(control.PaintPending()) << c.Name;
    }
}

using TemperatureLimits = RecordedMessages;

// One limit change: the unit and the starting limits, which limit is set and to what, and the
// limits and exact messages expected afterwards.
struct LimitCase {
    const char* Label;
    pd::TTUnits Unit;
    double StartLow;
    double StartHigh;
    bool SetLow;  // otherwise the high limit
    double Value;
    double ExpectedLow;
    double ExpectedHigh;
    std::vector<std::string> ExpectedMessages;
};

// A new limit must stay at least 100 from the other one, so 2001, 2000.5 and 1499.75 are refused;
// a refusal leaves both limits as they were and reports the rejected number. A value past the
// unit's range, 0-3000 C, 32-5432 F or 273.15-3273.15 K, is clamped to the range end with a
// message. In the last row the gap check runs before the clamp, so -20000 is refused rather than
// raised to 0.
TEST_F(TemperatureLimits, ValidateClampAndReport) {
    const std::vector<LimitCase> cases = {
        {"low 100 below high accepted", pd::tuC, 1400, 2100, true, 2000, 2000, 2100, {}},
        {"low closer than 100 refused",
         pd::tuC,
         1400,
         2100,
         true,
         2001,
         1400,
         2100,
         {"Low temperature limit must be lower then high one:2001 not < 2100"}},
        {"low with decimals refused",
         pd::tuC,
         1400,
         2100,
         true,
         2000.5,
         1400,
         2100,
         {"Low temperature limit must be lower then high one:2000.5 not < 2100"}},
        {"low below 0 C clamped",
         pd::tuC,
         0,
         1000,
         true,
         -50,
         0,
         1000,
         {"The lowest temperature limit is 0C degrees"}},
        {"high above 3000 C clamped",
         pd::tuC,
         0,
         1000,
         false,
         3500,
         0,
         3000,
         {"The highest temperature limit is 3000C degrees"}},
        {"high closer than 100 refused",
         pd::tuC,
         1400,
         2100,
         false,
         1499.75,
         1400,
         2100,
         {"High temperature limit must be higher then low one:1499.75 not > 1400"}},
        {"high 100 above low accepted", pd::tuC, 1400, 2100, false, 1500, 1400, 1500, {}},
        {"low below 32 F clamped",
         pd::tuF,
         32,
         1832,
         true,
         10,
         32,
         1832,
         {"The lowest temperature limit is 32F degrees"}},
        {"high above 5432 F clamped",
         pd::tuF,
         32,
         1832,
         false,
         6000,
         32,
         5432,
         {"The highest temperature limit is 5432F degrees"}},
        {"low below 273.15 K clamped",
         pd::tuK,
         273.15,
         1273.15,
         true,
         200,
         273.15,
         1273.15,
         {"The lowest temperature limit is 273.15K degrees"}},
        {"high above 3273.15 K clamped",
         pd::tuK,
         273.15,
         1273.15,
         false,
         4000,
         273.15,
         3273.15,
         {"The highest temperature limit is 3273.15K degrees"}},
        {"high below the low limit refused before any clamp",
         pd::tuC,
         0,
         1000,
         false,
         -20000,
         0,
         1000,
         {"High temperature limit must be higher then low one:-20000 not > 0"}},
    };
    for (const LimitCase& c : cases) {
        TPD2c control;
        control.SetTUnits(c.Unit);
        // The high limit is set first so the low one is checked against the new high, not the
        // default; 1400 against a high of 1000 would be refused.
        control.SetHighTLimit(c.StartHigh);
        control.SetLowTLimit(c.StartLow);
        ASSERT_EQ(control.LowTLimit(), c.StartLow) << c.Label;
        ASSERT_EQ(control.HighTLimit(), c.StartHigh) << c.Label;
        // Only the messages from the call under test are compared.
        messages.clear();
        if (c.SetLow) {
            control.SetLowTLimit(c.Value);
        } else {
            control.SetHighTLimit(c.Value);
        }
        EXPECT_EQ(control.LowTLimit(), c.ExpectedLow) << c.Label;
        EXPECT_EQ(control.HighTLimit(), c.ExpectedHigh) << c.Label;
        // Outside a zoom, every accepted or clamped change moves the full range along with the
        // limits.
        EXPECT_EQ(control.FullLowT(), c.ExpectedLow) << c.Label;
        EXPECT_EQ(control.FullHighT(), c.ExpectedHigh) << c.Label;
        EXPECT_EQ(messages, c.ExpectedMessages) << c.Label;
    }
}

TEST_F(TemperatureLimits, MessageNumbersUseTheDecimalSeparator) {
    // With a comma as the decimal separator, 950.5 appears as 950,5 in the refusal; it is refused
    // because it lies within 100 of the high limit 1000.
    platform::FormatSettings().DecimalSeparator = ',';
    TPD2c control;
    control.SetLowTLimit(950.5);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Low temperature limit must be lower then high one:950,5 not < 1000"});
}

// Setting each limit to the value it already holds requests no paint; a real change does.
TEST_F(TemperatureLimits, UnchangedValueDoesNotRepaint) {
    TPD2c control;
    control.Update();
    control.SetLowTLimit(0);
    control.SetHighTLimit(1000);
    EXPECT_FALSE(control.PaintPending());
    control.SetHighTLimit(1100);
    EXPECT_TRUE(control.PaintPending());
}

// A NaN limit changes nothing, reports nothing and requests no paint.
TEST_F(TemperatureLimits, NotANumberIsIgnored) {
    TPD2c control;
    control.Update();
    control.SetLowTLimit(std::numeric_limits<double>::quiet_NaN());
    control.SetHighTLimit(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(control.LowTLimit(), 0);
    EXPECT_EQ(control.HighTLimit(), 1000);
    EXPECT_FALSE(control.PaintPending());
    EXPECT_TRUE(messages.empty());
}

// While zoomed, the limits move only the current view; FullLowT and FullHighT keep the 1400-2100
// range from before the zoom.
TEST_F(TemperatureLimits, WhileZoomedFullRangeStays) {
    pd2c::TPD2cDig control;
    control.SetHighTLimit(2100);
    control.SetLowTLimit(1400);
    pd2c_test::ZoomInTo(control, 30, 40, 1700, 1800);
    ASSERT_TRUE(control.Zoomed());
    control.SetLowTLimit(1600);
    control.SetHighTLimit(1900);
    EXPECT_EQ(control.LowTLimit(), 1600);
    EXPECT_EQ(control.HighTLimit(), 1900);
    EXPECT_EQ(control.FullLowT(), 1400);
    EXPECT_EQ(control.FullHighT(), 2100);
}

using TemperatureUnits = RecordedMessages;

struct UnitCase {
    pd::TTUnits To;
    double Low;
    double High;
};

// 1400-2100 C through a chain of units; each step checks the limits and the full range.
TEST_F(TemperatureUnits, ConvertLimitsThroughEveryPair) {
    const std::vector<UnitCase> chain = {
        {pd::tuF, 2552, 3812}, {pd::tuC, 1400, 2100},       {pd::tuK, 1673.15, 2373.15},
        {pd::tuF, 2552, 3812}, {pd::tuK, 1673.15, 2373.15}, {pd::tuC, 1400, 2100},
    };
    TPD2c control;
    control.SetHighTLimit(2100);
    control.SetLowTLimit(1400);
    for (const UnitCase& step : chain) {
        control.SetTUnits(step.To);
        EXPECT_EQ(control.TUnits(), step.To);
        EXPECT_NEAR(control.LowTLimit(), step.Low, 1e-9) << int(step.To);
        EXPECT_NEAR(control.HighTLimit(), step.High, 1e-9) << int(step.To);
        EXPECT_EQ(control.FullLowT(), control.LowTLimit());
        EXPECT_EQ(control.FullHighT(), control.HighTLimit());
    }
    EXPECT_TRUE(messages.empty());
}

// Converting into Celsius rounds each limit to a whole degree and converting out does not, so the
// rounded 1 C comes back as 274.15 K rather than the 274 first set.
TEST_F(TemperatureUnits, ConversionToCelsiusRoundsLimits) {
    TPD2c control;
    control.SetTUnits(pd::tuK);
    // 1273.4 K = 1000.25 C -> 1000; 274 K = 0.85 C -> 1.
    control.SetHighTLimit(1273.4);
    control.SetLowTLimit(274);
    control.SetTUnits(pd::tuC);
    EXPECT_EQ(control.LowTLimit(), 1);
    EXPECT_EQ(control.HighTLimit(), 1000);
    // Other units keep the converted values unrounded.
    control.SetTUnits(pd::tuK);
    EXPECT_DOUBLE_EQ(control.LowTLimit(), 274.15);
}

// Only points whose composition lies in 0-100 have their temperature converted: 1000 and 1500 C
// become 1832 and 2732 F. The (-1, -1) separator and the points at 100.5 and -0.5 keep 1500.
TEST_F(TemperatureUnits, ConvertCurvesOnTheAxisOnly) {
    TPD2c control;
    control.SetSplinesData(
        {{{-1, -1}, {0, 1000}, {100, 1500}, {100.5f, 1500}, {-0.5f, 1500}, {50, 1400.9f}}, 5});
    control.SetTUnits(pd::tuF);
    const std::vector<double>& y = control.CurveY();
    EXPECT_EQ(y[0], -1);
    EXPECT_DOUBLE_EQ(y[1], 1832);
    EXPECT_DOUBLE_EQ(y[2], 2732);
    EXPECT_EQ(y[3], 1500);
    EXPECT_EQ(y[4], 1500);
    EXPECT_EQ(y[6], 0);  // the spare element
    control.SetTUnits(pd::tuC);
    // Curve temperatures are never rounded.
    EXPECT_NEAR(y[5], double{1400.9f}, 1e-9);
    EXPECT_NEAR(y[2], 1500, 1e-9);
}

// Only the seeds of the first Areas entries are converted. With Areas 2, entries 0 and 1 go
// through t * 1.8 + 32 in double and back to float, so 1900 becomes 3452, while entry 2 keeps
// 1650.
TEST_F(TemperatureUnits, ConvertSeedsOfUsedAreasAsFloat) {
    TPD2c control;
    control.SetAreas(2);
    control.AreaList()[0].SeedY = 1900;
    control.AreaList()[1].SeedY = 1700.3f;
    control.AreaList()[2].SeedY = 1650;
    control.SetTUnits(pd::tuF);
    EXPECT_EQ(control.AreaList()[0].SeedY, 3452.0f);
    EXPECT_EQ(control.AreaList()[1].SeedY, static_cast<float>(double{1700.3f} * 1.8 + 32));
    EXPECT_EQ(control.AreaList()[2].SeedY, 1650.0f);
}

TEST_F(TemperatureUnits, SameUnitDoesNothing) {
    TPD2c control;
    control.Update();
    control.SetTUnits(pd::tuC);
    EXPECT_FALSE(control.PaintPending());
    control.SetTUnits(pd::tuK);
    EXPECT_TRUE(control.PaintPending());
}

// The limits are converted as a pair, however close they end: never one in the old unit.
TEST_F(TemperatureUnits, ConvertedLimitsAreKeptAsAPairEvenWhenClose) {
    struct Row {
        std::string name;
        pd::TTUnits from;
        double low;
        double high;
        pd::TTUnits to;
        double wantLow;
        double wantHigh;
    };
    const std::vector<Row> rows = {
        // 2700 F is 1482.2 C, rounded 1482: closer than 100 to the low limit 1400.
        {"a narrow Fahrenheit pair in Celsius", pd::tuF, 2552, 2700, pd::tuC, 1400, 1482},
        // 5332..5432 F are 2944.4..3000 C: far beyond what 5432 F would be as a Celsius number.
        {"the top of the Fahrenheit range", pd::tuF, 5332, 5432, pd::tuC, 2944, 3000},
        {"Fahrenheit to Kelvin, unrounded", pd::tuF, 5332, 5432, pd::tuK, 3217.594444444444,
         3273.15},
        {"Kelvin to Celsius", pd::tuK, 273.15, 1273.15, pd::tuC, 0, 1000},
    };
    // Each row sets the high limit before the low one, then checks that the unit switch reports
    // nothing and moves the full range with the limits.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2c control;
        control.SetTUnits(row.from);
        control.SetHighTLimit(row.high);
        control.SetLowTLimit(row.low);
        ASSERT_EQ(control.LowTLimit(), row.low);
        ASSERT_EQ(control.HighTLimit(), row.high);
        messages.clear();
        // Both limits convert together, with no gap check between them: 2552 and 2700 F end as
        // 1400 and 1482 C, only 82 apart.
        control.SetTUnits(row.to);
        EXPECT_EQ(control.TUnits(), row.to);
        EXPECT_NEAR(control.LowTLimit(), row.wantLow, 1e-9);
        EXPECT_NEAR(control.HighTLimit(), row.wantHigh, 1e-9);
        EXPECT_EQ(control.FullLowT(), control.LowTLimit());
        EXPECT_EQ(control.FullHighT(), control.HighTLimit());
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// After the top of the Fahrenheit range became 2944..3000 C, limits beyond the Celsius range
// are refused or clamped without ever meeting the other limit.
TEST_F(TemperatureUnits, ClampsNeverMakeTheLimitsMeet) {
    // Low 4000 is refused because it is not below the high limit 3000. High 4000 is then clamped
    // to 3000, which it already holds, so the limits never meet; the messages come in call order.
    TPD2c control;
    control.SetTUnits(pd::tuF);
    control.SetHighTLimit(5432);
    control.SetLowTLimit(5332);
    control.SetTUnits(pd::tuC);
    messages.clear();
    control.SetLowTLimit(4000);
    control.SetHighTLimit(4000);
    EXPECT_EQ(control.LowTLimit(), 2944);
    EXPECT_EQ(control.HighTLimit(), 3000);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Low temperature limit must be lower then high one:4000 not < 3000",
                            "The highest temperature limit is 3000C degrees"}));
}

using SplinesData = RecordedMessages;

// The 48 float points of the built-in data, LastIndex 47, become two double vectors of 49
// elements: one for each point plus a zero spare at the end.
TEST_F(SplinesData, CopiesWidenedWithOneSpareElement) {
    TPD2c control;
    control.Update();
    const pd2c::TSplinesData data = pd2c_test::BuiltinSplines();
    ASSERT_EQ(data.LastIndex, 47);
    control.SetSplinesData(data);
    EXPECT_TRUE(control.PaintPending());
    EXPECT_EQ(control.CurveLastIndex(), 47);
    ASSERT_EQ(control.CurveX().size(), 49u);
    ASSERT_EQ(control.CurveY().size(), 49u);
    EXPECT_EQ(control.CurveX()[48], 0);
    EXPECT_EQ(control.CurveY()[48], 0);
    for (std::size_t i = 0; i < 48; ++i) {
        EXPECT_EQ(control.CurveX()[i], double{data.Points[i].X}) << i;
        EXPECT_EQ(control.CurveY()[i], double{data.Points[i].Y}) << i;
    }
    EXPECT_EQ(control.CurveX()[2], 2.5);
    EXPECT_EQ(control.CurveY()[2], 1670);
}

// Points after LastIndex are dropped: with LastIndex 1 only the first two are copied, followed by
// the zero spare.
TEST_F(SplinesData, UsesOnlyUpToLastIndex) {
    TPD2c control;
    control.SetSplinesData({{{0, 1}, {2, 3}, {4, 5}, {6, 7}}, 1});
    EXPECT_EQ(control.CurveLastIndex(), 1);
    EXPECT_EQ(control.CurveX(), (std::vector<double>{0, 2, 0}));
    EXPECT_EQ(control.CurveY(), (std::vector<double>{1, 3, 0}));
}

// Points and LastIndex as passed in, and the LastIndex and widened arrays the control is expected
// to keep.
struct BadSplinesCase {
    const char* Label;
    std::vector<pd2c::TSplinePoint> Points;
    std::uint16_t GivenLastIndex;
    std::int32_t LastIndex;
    std::vector<double> X;
    std::vector<double> Y;
};

// A LastIndex past the points is cut to the last point's index, and no points give LastIndex 0
// with two zero elements. A point with a NaN or infinite coordinate is stored as -1 in both
// arrays, the separator value. None of these raise a message.
TEST_F(SplinesData, BadInputIsReadDefensively) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BadSplinesCase cases[] = {
        {"LastIndex beyond the points",
         {{10, 1}, {20, 2}, {30, 3}},
         10,
         2,
         {10, 20, 30, 0},
         {1, 2, 3, 0}},
        {"no points", {}, 5, 0, {0, 0}, {0, 0}},
        {"no points, LastIndex 0", {}, 0, 0, {0, 0}, {0, 0}},
        {"NaN X becomes a separator",
         {{10, 1}, {nan, 2}, {30, 3}},
         2,
         2,
         {10, -1, 30, 0},
         {1, -1, 3, 0}},
        {"infinite Y becomes a separator",
         {{10, 1}, {20, -inf}, {30, 3}},
         2,
         2,
         {10, -1, 30, 0},
         {1, -1, 3, 0}},
    };
    for (const BadSplinesCase& c : cases) {
        TPD2c control;
        control.SetSplinesData({c.Points, c.GivenLastIndex});
        EXPECT_EQ(control.CurveLastIndex(), c.LastIndex) << c.Label;
        EXPECT_EQ(control.CurveX(), c.X) << c.Label;
        EXPECT_EQ(control.CurveY(), c.Y) << c.Label;
        // A later unit change walks the arrays without reading beyond them.
        control.SetTUnits(pd::tuK);
    }
    EXPECT_TRUE(messages.empty());
}

// The control copies the points: changing or freeing the caller's record afterwards changes
// nothing, and painting the curves reads only the copy (a kept reference would read freed
// memory, which the sanitizer run reports).
TEST(SplinesDataCopy, KeepsNoReferenceToTheCaller) {
    // TPD2cDig paints on Update, and DrawSplines on makes that paint draw the curves.
    pd2c::TPD2cDig control;
    control.SetDrawSplines(true);
    auto data = std::make_unique<pd2c::TSplinesData>(
        pd2c::TSplinesData{{{10, 100}, {20, 200}, {30, 150}}, 2});
    control.SetSplinesData(*data);
    // Changing and then freeing the caller's data must leave the control's arrays as they were
    // when SetSplinesData was called.
    data->Points[0] = {99, 99};
    data.reset();
    EXPECT_EQ(control.CurveX(), (std::vector<double>{10, 20, 30, 0}));
    EXPECT_EQ(control.CurveY(), (std::vector<double>{100, 200, 150, 0}));
    control.Update();
    EXPECT_TRUE(control.Painted());
}

// With no curve data, a unit change leaves both arrays empty and LastIndex at 0.
TEST(BaseUnitChange, WithoutCurveDataReadsNothing) {
    TPD2c control;
    control.SetTUnits(pd::tuF);
    EXPECT_TRUE(control.CurveX().empty());
    EXPECT_EQ(control.CurveLastIndex(), 0);
}

}  // namespace
