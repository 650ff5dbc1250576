/*
 * Checks which layers the control paints by sampling its screen bitmap at pixels mapped from
 * composition and temperature. The fixture loads the built-in diagram, turns off curves and area
 * fill, keeps the grid outside the scale and sets the size to 559 x 563. Each test then switches
 * on the layers it needs and calls Update() to paint before sampling.
 */
#include <gtest/gtest.h>

#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c::TPD2cDig;
using platform::TColor;

// Row y from ScanLine, column x; both must lie inside the bitmap.
TColor PixelAt(const TPD2cDig& dig, int x, int y) {
    return static_cast<TColor>(dig.Screen().ScanLine(y)[x]);
}

// Passed through NearestColor so the expected value is the colour the bitmap actually stores for
// that area.
TColor AreaColor(int index) {
    return platform::NearestColor(pd::AreaColors[static_cast<std::size_t>(index)]);
}

// The built-in diagram at the main window's size, its curves, fill and grid off: each test
// switches on the layers it looks at.
class PaintLayers : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetDrawSplines(false);
        dig.SetDrawAreas(false);
        dig.SetSize(559, 563);
    }
    // Uses the mapping of the last paint, so it is valid only after Update().
    TColor AtValues(double c, double t) const {
        return PixelAt(dig, dig.Mapping().X(c), dig.Mapping().Y(t));
    }
    TPD2cDig dig;
};

TEST_F(PaintLayers, CurvesBoundTheFillOfEachArea) {
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    dig.Update();
    EXPECT_EQ(AtValues(40, 1900), AreaColor(0));  // liquid
    EXPECT_EQ(AtValues(40, 1500), AreaColor(4));  // cristobalite + mullite
    EXPECT_EQ(AtValues(75, 1650), AreaColor(6));  // mullite
    EXPECT_TRUE(messages.empty());
}

TEST_F(PaintLayers, FillWithoutCurvesFloodsThePlotWithTheLastArea) {
    dig.SetDrawAreas(true);
    dig.Update();
    // With no curves to bound them, each area's fill covers the whole plot, and the last area's
    // colour wins everywhere.
    EXPECT_EQ(AtValues(40, 1900), AreaColor(7));
    EXPECT_EQ(AtValues(5, 1450), AreaColor(7));
}

TEST_F(PaintLayers, NeitherCurvesNorFillLeaveThePlotWhite) {
    dig.Update();
    EXPECT_EQ(AtValues(40, 1900), platform::clWhite);
    EXPECT_EQ(AtValues(75, 1650), platform::clWhite);
}

// Without tables the side area is only reserved for a legend of at least one area.
TEST_F(PaintLayers, LegendNeedsAreas) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    // Scans from 15 pixels right of the plot to the right edge, leaving out the one-pixel border.
    // The paper colour is converted with ColorToRGB because PaperColor may be a system colour.
    auto nonPaperRightOfPlot = [&] {
        int count = 0;
        const TColor paper = platform::ColorToRGB(dig.PaperColor());
        for (int y = 1; y < dig.Height() - 1; ++y) {
            for (int x = dig.PlotLeft() + dig.PlotWidth() + 15; x < dig.Width() - 1; ++x) {
                count += PixelAt(dig, x, y) != paper;
            }
        }
        return count;
    };
    // Zero areas reserve nothing, two areas draw a legend, and switching the legend off removes it
    // again.
    dig.SetAreas(0);
    dig.Update();
    EXPECT_EQ(nonPaperRightOfPlot(), 0);
    dig.SetAreas(2);
    dig.Update();
    EXPECT_GT(nonPaperRightOfPlot(), 0);
    dig.SetLegend(false);
    dig.Update();
    EXPECT_EQ(nonPaperRightOfPlot(), 0);
}

}  // namespace
