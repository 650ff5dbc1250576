/*
 * Checks what a change of temperature unit does to the mark and to the limits, and that the change
 * is refused while zoomed in. A visible mark in mark mode follows each change; a change back to
 * Celsius rounds it, while changes between Kelvin and Fahrenheit do not. The limits convert
 * whether or not the mark does. After a zoom-out restores the full range, the same change goes
 * through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c_test::RecordedMessages;

// 1400-2100 C with a visible mark.
class MarkTemperature : public RecordedMessages {
  protected:
    // The fixture range is 1400..2100 °C, with mark mode on and the mark shown.
    void SetUp() override {
        RecordedMessages::SetUp();
        dig.SetHighTLimit(2100);
        dig.SetLowTLimit(1400);
        dig.SetMarkMode(true);
        dig.MarkedPoint().Visible = true;
    }
    pd2c::TPD2cDig dig;
};

struct MarkStep {
    pd::TTUnits To;
    double T;
};

struct MarkChain {
    const char* Label;
    double Start;
    std::vector<MarkStep> Steps;
};

// Each chain starts on a fresh control and checks the mark after every step to 1e-9. The last
// chain shows that 1750.4 survives K, F and K unrounded, and becomes 1750 only on the return to
// °C.
TEST_F(MarkTemperature, FollowsEveryUnitChange) {
    const std::vector<MarkChain> chains = {
        {"C -> F -> C", 1750, {{pd::tuF, 3182}, {pd::tuC, 1750}}},
        {"C -> K -> C", 1750, {{pd::tuK, 2023.15}, {pd::tuC, 1750}}},
        {"conversion to C rounds", 1750.4, {{pd::tuF, 3182.72}, {pd::tuC, 1750}}},
        {"K -> F -> K unrounded",
         1750.4,
         {{pd::tuK, 2023.55}, {pd::tuF, 3182.72}, {pd::tuK, 2023.55}, {pd::tuC, 1750}}},
    };
    for (const MarkChain& chain : chains) {
        pd2c::TPD2cDig control;
        control.SetHighTLimit(2100);
        control.SetLowTLimit(1400);
        control.SetMarkMode(true);
        control.MarkedPoint().Visible = true;
        control.MarkedPoint().T = chain.Start;
        for (const MarkStep& step : chain.Steps) {
            control.SetTUnits(step.To);
            EXPECT_NEAR(control.MarkedPoint().T, step.T, 1e-9) << chain.Label;
        }
    }
    EXPECT_TRUE(messages.empty());
}

// With mark mode off, the mark keeps 1750 while the low limit 1400 °C becomes 2552 F.
TEST_F(MarkTemperature, HiddenMarkKeepsItsNumberWhileTheRestConverts) {
    dig.SetMarkMode(false);
    dig.MarkedPoint().Visible = true;
    dig.MarkedPoint().T = 1750;
    dig.SetTUnits(pd::tuF);
    EXPECT_EQ(dig.MarkedPoint().T, 1750);
    EXPECT_DOUBLE_EQ(dig.LowTLimit(), 2552);
}

// Changing the temperature unit while zoomed in is refused, like the composition unit and the
// component order: the full-view range could not follow, and the zoom-out would bring back
// numbers of the old unit.
TEST_F(MarkTemperature, UnitChangeWhileZoomedIsRefused) {
    // A curve ordinate, a seed ordinate and the mark's temperature are set so the refusal can be
    // seen to leave each of them alone.
    dig.SetSplinesData({{{72, 1910}}, 0});
    dig.SetAreas(1);
    dig.AreaList()[0].SeedY = 1900;
    dig.MarkedPoint().T = 1750;
    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    dig.Update();

    dig.SetTUnits(pd::tuF);
    EXPECT_EQ(dig.TUnits(), pd::tuC);
    EXPECT_EQ(dig.LowTLimit(), 1700);
    EXPECT_EQ(dig.HighTLimit(), 1800);
    EXPECT_EQ(dig.FullLowT(), 1400);
    EXPECT_EQ(dig.FullHighT(), 2100);
    EXPECT_EQ(dig.CurveY()[0], 1910);
    EXPECT_EQ(dig.AreaList()[0].SeedY, 1900.0f);
    EXPECT_EQ(dig.MarkedPoint().T, 1750);
    EXPECT_FALSE(dig.PaintPending());

    // Zooming out restores the full 1400..2100 °C and 0..100 composition view without any message.
    pd2c_test::ClickToZoomOut(dig);
    EXPECT_EQ(dig.LowTLimit(), 1400);
    EXPECT_EQ(dig.HighTLimit(), 2100);
    EXPECT_EQ(dig.LowCLimit(), 0);
    EXPECT_EQ(dig.HighCLimit(), 100);
    EXPECT_TRUE(messages.empty());

    // Once zoomed out, the same change is accepted and converts the full range to 2552..3812 F.
    dig.SetTUnits(pd::tuF);
    EXPECT_EQ(dig.TUnits(), pd::tuF);
    EXPECT_DOUBLE_EQ(dig.FullLowT(), 2552);
    EXPECT_DOUBLE_EQ(dig.FullHighT(), 3812);
}

}  // namespace
