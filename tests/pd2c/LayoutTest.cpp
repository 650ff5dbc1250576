/*
 * Checks how TPD2cDig divides its size between a side area and a plot, and how TPlotMapping turns
 * compositions and temperatures into pixels and back. The layout rows set the size and the side
 * switches, call Update and read five plot numbers. The mapping tests build the 559 x 563 layout
 * by hand, first over the full range and then zoomed through ZoomWindowOf. The last test checks
 * that zooming a live control yields the same window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c::TPD2cDig;

struct LayoutCase {
    const char* Label;
    int Width;
    int Height;
    bool Legend;
    bool ValuesTable;
    bool CoPhasesTable;
    // Number of used areas: the legend alone claims a side area only when this is non-zero, while
    // either table claims one even with no areas.
    std::uint8_t Areas;
    int SideWidth;
    int PlotWidth;
    int PlotHeight;
    int PlotLeft;
    int PlotTop;
};

// In every row the plot width is the control width minus the side width minus 120, and its height
// is round(width * 0.866) unless the control height minus 120 is smaller. At 800 x 300 the height
// is 180 and the width is round(180 / 0.866) = 208. While the width decides, left is always 118 /
// 2 = 59. At 1000 and 800 wide the side width is 180 rather than width / sqrt(12), and negative
// sizes are kept as they are.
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
        dig.Update();
        EXPECT_EQ(dig.SideWidth(), c.SideWidth) << c.Label;
        EXPECT_EQ(dig.PlotWidth(), c.PlotWidth) << c.Label;
        EXPECT_EQ(dig.PlotHeight(), c.PlotHeight) << c.Label;
        EXPECT_EQ(dig.PlotLeft(), c.PlotLeft) << c.Label;
        EXPECT_EQ(dig.PlotTop(), c.PlotTop) << c.Label;
    }
}

// Turning the side contents off after a paint takes effect at the next Update: the side width
// drops to 0 and the plot widens from 278 to 439.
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
pd2c::TPlotMapping FullView() {
    pd2c::TPlotMapping m;
    // Left, top, width, height, so the plot spans x 59..337 and y 160..401.
    m.Plot = {59, 160, 278, 241};
    m.C = m.FullC = {0, 100};
    m.T = m.FullT = {1400, 2100};
    return m;
}

// FullX and FullY return doubles, so 1750 lands on 160 + 350 / 700 * 241 = 280.5 with no rounding.
TEST(Mapping, FullViewStaysUnrounded) {
    const pd2c::TPlotMapping m = FullView();
    EXPECT_DOUBLE_EQ(m.FullX(0), 59);
    EXPECT_DOUBLE_EQ(m.FullX(100), 337);
    EXPECT_DOUBLE_EQ(m.FullX(33.3), 0.333 * 278 + 59);
    EXPECT_DOUBLE_EQ(m.FullY(2100), 160);
    EXPECT_DOUBLE_EQ(m.FullY(1400), 401);
    EXPECT_DOUBLE_EQ(m.FullY(1750), 280.5);
}

TEST(Mapping, CurrentViewRoundsHalvesToEven) {
    const pd2c::TPlotMapping m = FullView();
    EXPECT_EQ(m.X(0), 59);
    EXPECT_EQ(m.X(100), 337);
    EXPECT_EQ(m.X(25), 59 + 70);   // 69.5 -> 70
    EXPECT_EQ(m.X(75), 59 + 208);  // 208.5 -> 208
    EXPECT_EQ(m.X(33.3), 59 + 93);
    EXPECT_EQ(m.Y(2100), 160);
    EXPECT_EQ(m.Y(1400), 401);
    EXPECT_EQ(m.Y(1750), 160 + 120);  // 120.5 -> 120
}

// X and Y scale by the current limits C and T, while FullX keeps FullC: 40 is the right edge of
// the current view but only 0.4 of the way across the full one.
TEST(Mapping, CurrentViewFollowsTheLimitsNotTheFullRange) {
    pd2c::TPlotMapping m = FullView();
    m.C = {30, 40};
    m.T = {1700, 1800};
    EXPECT_EQ(m.X(30), 59);
    EXPECT_EQ(m.X(40), 337);
    EXPECT_EQ(m.Y(1800), 160);
    EXPECT_DOUBLE_EQ(m.FullX(40), 0.4 * 278 + 59);
}

// CompositionAt and TemperatureAt invert the mapping; passing the result back through X or Y must
// return the same pixel for every column and row, edges included.
TEST(Mapping, InverseReturnsEveryPlotPixel) {
    const pd2c::TPlotMapping m = FullView();
    EXPECT_DOUBLE_EQ(m.CompositionAt(59), 0);
    EXPECT_DOUBLE_EQ(m.CompositionAt(337), 100);
    EXPECT_DOUBLE_EQ(m.TemperatureAt(160), 2100);
    EXPECT_DOUBLE_EQ(m.TemperatureAt(401), 1400);
    for (int px = 59; px <= 337; ++px) {
        EXPECT_EQ(m.X(m.CompositionAt(px)), px);
    }
    for (int py = 160; py <= 401; ++py) {
        EXPECT_EQ(m.Y(m.TemperatureAt(py)), py);
    }
}

// Zoomed into 30-40 and 1700-1800: the window is 27.8 x 34.43 full-view pixels, magnified 10
// and 7 times onto the 278 x 241 plot.
pd2c::TPlotMapping ZoomedView() {
    pd2c::TPlotMapping m = FullView();
    m.C = {30, 40};
    m.T = {1700, 1800};
    m.Zoom = pd2c::ZoomWindowOf(m, m.C, m.T);
    return m;
}

// Left and right are FullX of 30 and 40, and top and bottom are FullY of 1800 and 1700; the scales
// are 278 / 27.8 = 10 and 241 / 34.43 = 7.
TEST(ZoomMapping, WindowComesFromTheFullView) {
    const pd2c::TZoomWindow window = *ZoomedView().Zoom;
    EXPECT_DOUBLE_EQ(window.Left, 0.3 * 278 + 59);
    EXPECT_DOUBLE_EQ(window.Right, 0.4 * 278 + 59);
    EXPECT_DOUBLE_EQ(window.Top, 300.0 / 700 * 241 + 160);
    EXPECT_DOUBLE_EQ(window.Bottom, 400.0 / 700 * 241 + 160);
    EXPECT_NEAR(window.ScaleX, 10, 1e-12);
    EXPECT_NEAR(window.ScaleY, 7, 1e-12);
}

// ZoomX and ZoomY magnify from the window's corner onto the plot. Any result within 2 pixels of an
// edge, or beyond it, is pulled onto that edge, while 3 pixels in is kept.
TEST(ZoomMapping, SnapsPointsNearOrBeyondAnEdgeOntoIt) {
    const pd2c::TPlotMapping m = ZoomedView();
    const double left = m.Zoom->Left;
    const double right = m.Zoom->Right;
    const double top = m.Zoom->Top;
    const double bottom = m.Zoom->Bottom;
    EXPECT_EQ(m.ZoomX(left), 59);
    EXPECT_EQ(m.ZoomX(left + 0.2), 59);      // 2 pixels inside
    EXPECT_EQ(m.ZoomX(left + 0.3), 62);      // 3 pixels inside stays
    EXPECT_EQ(m.ZoomX(left - 5), 59);        // beyond
    // 13.9 full-view pixels times 10 is 139, and 59 + 139 = 198.
    EXPECT_EQ(m.ZoomX(left + 13.9), 198);    // middle, 139 pixels in
    EXPECT_EQ(m.ZoomX(right - 0.3), 334);    // 3 pixels inside stays
    EXPECT_EQ(m.ZoomX(right - 0.2), 337);    // 2 pixels inside
    EXPECT_EQ(m.ZoomX(right + 5), 337);      // beyond
    EXPECT_EQ(m.ZoomY(top + 2.0 / 7), 160);  // 2 pixels inside
    EXPECT_EQ(m.ZoomY(top + 3.0 / 7), 163);
    EXPECT_EQ(m.ZoomY(top - 1), 160);
    EXPECT_EQ(m.ZoomY(bottom - 2.0 / 7), 401);
    EXPECT_EQ(m.ZoomY(bottom - 3.0 / 7), 398);
    EXPECT_EQ(m.ZoomY(bottom + 1), 401);
}

TEST(ZoomMappingInPaint, ThePaintOfAZoomedControlMapsThroughTheZoomWindow) {
    TPD2cDig dig;
    dig.SetSize(559, 563);
    dig.SetHighTLimit(2100);
    dig.SetLowTLimit(1400);
    dig.Update();
    EXPECT_FALSE(dig.Mapping().Zoom.has_value());
    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    dig.Update();
    const pd2c::TPlotMapping& m = dig.Mapping();
    ASSERT_TRUE(m.Zoom.has_value());
    // The painted mapping carries the same window as ZoomedView, while FullC keeps 0-100 and C
    // holds the zoomed 30-40.
    EXPECT_DOUBLE_EQ(m.Zoom->Left, ZoomedView().Zoom->Left);
    EXPECT_DOUBLE_EQ(m.Zoom->Bottom, ZoomedView().Zoom->Bottom);
    EXPECT_EQ(m.FullC.High, 100);
    EXPECT_EQ(m.C.High, 40);
}

}  // namespace
