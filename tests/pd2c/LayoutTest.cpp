#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModelSupport.h"
#include "pd2c/PD2cDig.h"

namespace {

using pd2c::TPD2cDig;
using pd2c_test::ZoomableDig;

struct LayoutCase {
    const char* Label;
    int Width;
    int Height;
    bool Legend;
    bool ValuesTable;
    bool CoPhasesTable;
    std::uint8_t Areas;
    int SideWidth;
    int PlotWidth;
    int PlotHeight;
    int PlotLeft;
    int PlotTop;
};

TEST(Layout, FollowsSizeAndSideAreaSwitches) {
    // Worked: 559 x 563 -> side round(559 / sqrt(12)) = 161, plot 278 x 443, 443 > round(278 *
    // 0.866) = 241; left (559 - 278 - 161 - 2) / 2 = 59, top (563 - 241 - 2) / 2 = 160.
    const std::vector<LayoutCase> cases = {
        {"all on", 559, 563, true, true, true, 8, 161, 278, 241, 59, 160},
        {"wide control caps the side area", 1000, 800, true, true, true, 8, 180, 700, 606, 59, 96},
        {"all off", 559, 563, false, false, false, 8, 0, 439, 380, 59, 90},
        {"legend without areas", 559, 563, true, false, false, 0, 0, 439, 380, 59, 90},
        {"legend with areas", 559, 563, true, false, false, 8, 161, 278, 241, 59, 160},
        {"values table alone", 559, 563, false, true, false, 0, 161, 278, 241, 59, 160},
        {"co-phases table alone", 559, 563, false, false, true, 0, 161, 278, 241, 59, 160},
        {"low control narrows the plot", 800, 300, true, true, true, 8, 180, 208, 180, 205, 59},
        {"initial size", 469, 322, true, true, true, 0, 135, 214, 185, 59, 67},
        {"too small gives negative sizes", 100, 100, true, true, true, 0, 29, -49, -42, 59, 70},
        {"empty control", 0, 0, true, true, true, 0, 0, -139, -120, 68, 59},
    };
    for (const LayoutCase& c : cases) {
        TPD2cDig dig;
        dig.SetSize(c.Width, c.Height);
        dig.SetLegend(c.Legend);
        dig.SetValuesTable(c.ValuesTable);
        dig.SetCoPhasesTable(c.CoPhasesTable);
        dig.SetAreas(c.Areas);
        dig.ComputeLayout();
        EXPECT_EQ(dig.SideWidth(), c.SideWidth) << c.Label;
        EXPECT_EQ(dig.PlotWidth(), c.PlotWidth) << c.Label;
        EXPECT_EQ(dig.PlotHeight(), c.PlotHeight) << c.Label;
        EXPECT_EQ(dig.PlotLeft(), c.PlotLeft) << c.Label;
        EXPECT_EQ(dig.PlotTop(), c.PlotTop) << c.Label;
    }
}

TEST(Layout, EveryPaintLaysOutAgain) {
    TPD2cDig dig;
    dig.SetSize(559, 563);
    dig.Update();
    EXPECT_EQ(dig.PlotWidth(), 278);
    dig.SetLegend(false);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    EXPECT_EQ(dig.SideWidth(), 0);
    EXPECT_EQ(dig.PlotWidth(), 439);
}

// The 559 x 563 layout (plot 278 x 241 at 59, 160) over 0-100 and 1400-2100.
class Mapping : public ::testing::Test {
  protected:
    void SetUp() override {
        dig.SetSize(559, 563);
        dig.SetHighTLimit(2100);
        dig.SetLowTLimit(1400);
        dig.ComputeLayout();
        ASSERT_EQ(dig.PlotLeft(), 59);
        ASSERT_EQ(dig.PlotWidth(), 278);
        ASSERT_EQ(dig.PlotTop(), 160);
        ASSERT_EQ(dig.PlotHeight(), 241);
    }
    ZoomableDig dig;
};

TEST_F(Mapping, FullViewStaysUnrounded) {
    EXPECT_DOUBLE_EQ(dig.FullViewX(0), 59);
    EXPECT_DOUBLE_EQ(dig.FullViewX(100), 337);
    EXPECT_DOUBLE_EQ(dig.FullViewX(33.3), 0.333 * 278 + 59);
    EXPECT_DOUBLE_EQ(dig.FullViewY(2100), 160);
    EXPECT_DOUBLE_EQ(dig.FullViewY(1400), 401);
    EXPECT_DOUBLE_EQ(dig.FullViewY(1750), 280.5);
}

TEST_F(Mapping, CurrentViewRoundsHalvesToEven) {
    EXPECT_EQ(dig.CurrentViewX(0), 59);
    EXPECT_EQ(dig.CurrentViewX(100), 337);
    EXPECT_EQ(dig.CurrentViewX(25), 59 + 70);   // 69.5 -> 70
    EXPECT_EQ(dig.CurrentViewX(75), 59 + 208);  // 208.5 -> 208
    EXPECT_EQ(dig.CurrentViewX(33.3), 59 + 93);
    EXPECT_EQ(dig.CurrentViewY(2100), 160);
    EXPECT_EQ(dig.CurrentViewY(1400), 401);
    EXPECT_EQ(dig.CurrentViewY(1750), 160 + 120);  // 120.5 -> 120
}

TEST_F(Mapping, CurrentViewFollowsTheLimitsNotTheFullRange) {
    dig.SetZoomed(true);
    dig.SetLowCLimit(30);
    dig.SetHighCLimit(40);
    dig.SetLowTLimit(1700);
    dig.SetHighTLimit(1800);
    EXPECT_EQ(dig.CurrentViewX(30), 59);
    EXPECT_EQ(dig.CurrentViewX(40), 337);
    EXPECT_EQ(dig.CurrentViewY(1800), 160);
    EXPECT_DOUBLE_EQ(dig.FullViewX(40), 0.4 * 278 + 59);
}

TEST_F(Mapping, InverseReturnsEveryPlotPixel) {
    EXPECT_DOUBLE_EQ(dig.CompositionAtX(59), 0);
    EXPECT_DOUBLE_EQ(dig.CompositionAtX(337), 100);
    EXPECT_DOUBLE_EQ(dig.TemperatureAtY(160), 2100);
    EXPECT_DOUBLE_EQ(dig.TemperatureAtY(401), 1400);
    for (int px = 59; px <= 337; ++px) {
        EXPECT_EQ(dig.CurrentViewX(dig.CompositionAtX(px)), px);
    }
    for (int py = 160; py <= 401; ++py) {
        EXPECT_EQ(dig.CurrentViewY(dig.TemperatureAtY(py)), py);
    }
}

// Zoomed into 30-40 and 1700-1800: the window is 27.8 x 34.43 full-view pixels, magnified 10
// and 7 times onto the 278 x 241 plot.
class ZoomMapping : public Mapping {
  protected:
    void SetUp() override {
        Mapping::SetUp();
        dig.ZoomInTo(30, 40, 1700, 1800);
        dig.ComputeZoomMapping();
    }
};

TEST_F(ZoomMapping, WindowComesFromTheFullView) {
    EXPECT_DOUBLE_EQ(dig.ZoomLeft(), 0.3 * 278 + 59);
    EXPECT_DOUBLE_EQ(dig.ZoomRight(), 0.4 * 278 + 59);
    EXPECT_DOUBLE_EQ(dig.ZoomTop(), 300.0 / 700 * 241 + 160);
    EXPECT_DOUBLE_EQ(dig.ZoomBottom(), 400.0 / 700 * 241 + 160);
    EXPECT_NEAR(dig.ZoomScaleX(), 10, 1e-12);
    EXPECT_NEAR(dig.ZoomScaleY(), 7, 1e-12);
}

TEST_F(ZoomMapping, SnapsPointsNearOrBeyondAnEdgeOntoIt) {
    const double left = dig.ZoomLeft();
    const double right = dig.ZoomRight();
    const double top = dig.ZoomTop();
    const double bottom = dig.ZoomBottom();
    EXPECT_EQ(dig.ZoomMapX(left), 59);
    EXPECT_EQ(dig.ZoomMapX(left + 0.2), 59);      // 2 pixels inside
    EXPECT_EQ(dig.ZoomMapX(left + 0.3), 62);      // 3 pixels inside stays
    EXPECT_EQ(dig.ZoomMapX(left - 5), 59);        // beyond
    EXPECT_EQ(dig.ZoomMapX(left + 13.9), 198);    // middle, 139 pixels in
    EXPECT_EQ(dig.ZoomMapX(right - 0.3), 334);    // 3 pixels inside stays
    EXPECT_EQ(dig.ZoomMapX(right - 0.2), 337);    // 2 pixels inside
    EXPECT_EQ(dig.ZoomMapX(right + 5), 337);      // beyond
    EXPECT_EQ(dig.ZoomMapY(top + 2.0 / 7), 160);  // 2 pixels inside
    EXPECT_EQ(dig.ZoomMapY(top + 3.0 / 7), 163);
    EXPECT_EQ(dig.ZoomMapY(top - 1), 160);
    EXPECT_EQ(dig.ZoomMapY(bottom - 2.0 / 7), 401);
    EXPECT_EQ(dig.ZoomMapY(bottom - 3.0 / 7), 398);
    EXPECT_EQ(dig.ZoomMapY(bottom + 1), 401);
}

TEST(ZoomMappingInPaint, RecomputedOnlyWhileZoomAllowed) {
    ZoomableDig allowed;
    allowed.SetSize(559, 563);
    allowed.ZoomInTo(30, 40, 200, 300);
    allowed.Update();
    EXPECT_DOUBLE_EQ(allowed.ZoomLeft(), 0.3 * 278 + 59);
    EXPECT_NEAR(allowed.ZoomScaleX(), 10, 1e-12);

    ZoomableDig refused;
    refused.SetSize(559, 563);
    refused.SetAllowZoom(false);
    refused.ZoomInTo(30, 40, 200, 300);
    refused.Update();
    EXPECT_EQ(refused.ZoomLeft(), 0);
    EXPECT_EQ(refused.ZoomScaleX(), 0);
}

}  // namespace
