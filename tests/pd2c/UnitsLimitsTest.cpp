/*
 * Checks the setters of the composition limits and of the axis steps. An out-of-range low or high
 * limit is clamped to 0 or 100 without a message. A low limit that is not below the high one is
 * replaced by the high limit minus 10, and a high limit that is not above the low one by the low
 * limit plus 10, each with a message. NaN is ignored. While zoomed, only the current limits move.
 * Steps snap to 2, 5 or 10 for composition and are kept at 10 or more for temperature.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c::TPD2cDig;
using pd2c_test::RecordedMessages;

using CompositionLimits = RecordedMessages;

// Each case holds the limits set first, the one setter called, and the limits and messages
// expected after that call.
struct CLimitCase {
    const char* Label;
    double StartLow;
    double StartHigh;
    bool SetLow;  // otherwise the high limit
    double Value;
    double ExpectedLow;
    double ExpectedHigh;
    std::vector<std::string> ExpectedMessages;
};

// The cases trace the replacement rule. Low 100 against high 100 gives 90; low 55.5 against high
// 40 gives 30; high 20 or 30 against low 30 gives 40. Infinities are clamped like any other value.
TEST_F(CompositionLimits, ClampOrReplaceWithMessages) {
    const std::vector<CLimitCase> cases = {
        {"low accepted", 0, 100, true, 30, 30, 100, {}},
        {"low at the high limit replaced",
         0,
         100,
         true,
         100,
         90,
         100,
         {"Low concentration limit must be lower then high one:100 not < 100"}},
        {"low above the high limit replaced",
         0,
         40,
         true,
         55.5,
         30,
         40,
         {"Low concentration limit must be lower then high one:55.5 not < 40"}},
        {"low below 0 clamped silently", 30, 100, true, -5, 0, 100, {}},
        {"high accepted", 30, 100, false, 40, 30, 40, {}},
        {"high below the low limit replaced",
         30,
         100,
         false,
         20,
         30,
         40,
         {"High concentration limit must be higher then low one:20 not > 30"}},
        {"high at the low limit replaced",
         30,
         100,
         false,
         30,
         30,
         40,
         {"High concentration limit must be higher then low one:30 not > 30"}},
        {"high above 100 clamped silently", 30, 50, false, 150, 30, 100, {}},
        {"infinite high clamped silently",
         30,
         50,
         false,
         std::numeric_limits<double>::infinity(),
         30,
         100,
         {}},
        {"infinitely low clamped silently",
         30,
         50,
         true,
         -std::numeric_limits<double>::infinity(),
         0,
         50,
         {}},
    };
    // Each case gets a fresh control; clearing the messages keeps only those of the setter under
    // test.
    for (const CLimitCase& c : cases) {
        TPD2cDig dig;
        dig.SetHighCLimit(c.StartHigh);
        dig.SetLowCLimit(c.StartLow);
        messages.clear();
        if (c.SetLow) {
            dig.SetLowCLimit(c.Value);
        } else {
            dig.SetHighCLimit(c.Value);
        }
        EXPECT_EQ(dig.LowCLimit(), c.ExpectedLow) << c.Label;
        EXPECT_EQ(dig.HighCLimit(), c.ExpectedHigh) << c.Label;
        EXPECT_EQ(dig.FullLowC(), c.ExpectedLow) << c.Label;
        EXPECT_EQ(dig.FullHighC(), c.ExpectedHigh) << c.Label;
        EXPECT_EQ(messages, c.ExpectedMessages) << c.Label;
    }
}

// Setting the high limit to its current 100 schedules no repaint, but setting the low limit to its
// current 0 still does.
TEST_F(CompositionLimits, LowRepaintsEvenWhenUnchangedHighDoesNot) {
    TPD2cDig dig;
    dig.Update();
    dig.SetHighCLimit(100);
    EXPECT_FALSE(dig.PaintPending());
    dig.SetLowCLimit(0);
    EXPECT_TRUE(dig.PaintPending());
}

// Both NaNs leave the defaults 0 and 100, with no repaint and no message.
TEST_F(CompositionLimits, NotANumberIsIgnored) {
    TPD2cDig dig;
    dig.Update();
    dig.SetLowCLimit(std::numeric_limits<double>::quiet_NaN());
    dig.SetHighCLimit(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(dig.LowCLimit(), 0);
    EXPECT_EQ(dig.HighCLimit(), 100);
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_TRUE(messages.empty());
}

// While zoomed, the setters move only the view's limits; the full range stays at 0..100.
TEST_F(CompositionLimits, WhileZoomedFullRangeStays) {
    pd2c::TPD2cDig dig;
    pd2c_test::ZoomInTo(dig, 30, 40, 200, 300);
    ASSERT_TRUE(dig.Zoomed());
    dig.SetLowCLimit(20);
    dig.SetHighCLimit(60);
    EXPECT_EQ(dig.LowCLimit(), 20);
    EXPECT_EQ(dig.HighCLimit(), 60);
    EXPECT_EQ(dig.FullLowC(), 0);
    EXPECT_EQ(dig.FullHighC(), 100);
}

// Start is set and Update clears the pending paint before Value is applied, so Repaints reflects
// only the second call.
struct StepCase {
    std::int32_t Start;
    std::int32_t Value;
    std::int32_t Stored;
    bool Repaints;
};

// In these cases values up to 2, negatives included, become 2; values from 3 to 9 become 5; values
// of 10 or more become 10. Re-entering the stored step schedules no repaint.
TEST(AxisSteps, CompositionStepSnapsTo2Or5Or10) {
    const std::vector<StepCase> cases = {
        {5, 1, 2, true},  {5, -7, 2, true},    {5, 2, 2, true},   {2, 3, 5, true},
        {2, 9, 5, true},  {2, 10, 10, true},   {2, 12, 10, true}, {5, 7, 5, true},
        {5, 5, 5, false}, {10, 10, 10, false},
    };
    for (const StepCase& c : cases) {
        TPD2cDig dig;
        dig.SetCAxisStep(c.Start);
        dig.Update();
        dig.SetCAxisStep(c.Value);
        EXPECT_EQ(dig.CAxisStep(), c.Stored) << c.Start << " <- " << c.Value;
        EXPECT_EQ(dig.PaintPending(), c.Repaints) << c.Start << " <- " << c.Value;
    }
}

// Values under 10, negatives included, are stored as 10. Setting 5 on a step of 10 still schedules
// a repaint, although the stored number stays the same; only re-entering 100 does not.
TEST(AxisSteps, TemperatureStepIsAtLeast10) {
    const std::vector<StepCase> cases = {
        {100, 5, 10, true}, {100, 25, 25, true},    {100, 10, 10, true},
        {10, 5, 10, true},  {100, 100, 100, false}, {100, -3, 10, true},
    };
    for (const StepCase& c : cases) {
        TPD2cDig dig;
        dig.SetTAxisStep(c.Start);
        dig.Update();
        dig.SetTAxisStep(c.Value);
        EXPECT_EQ(dig.TAxisStep(), c.Stored) << c.Start << " <- " << c.Value;
        EXPECT_EQ(dig.PaintPending(), c.Repaints) << c.Start << " <- " << c.Value;
    }
}

// A step of 25 stays 25 after the switch to Fahrenheit; the unit change does not rescale it.
TEST(AxisSteps, TemperatureStepIsNotConvertedWithTheUnit) {
    TPD2cDig dig;
    dig.SetTAxisStep(25);
    dig.SetTUnits(pd::tuF);
    EXPECT_EQ(dig.TAxisStep(), 25);
}

}  // namespace
