#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Format.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;
using platform::TColor;

// The built-in diagram on a control of 840 x 700 without grid lines in the plot: its plot of
// 540 x 468 pixels puts 35 % and 1750 degrees on a whole pixel.
class Marks : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetSize(840, 700);
        dig.Update();
        ASSERT_EQ(dig.PlotWidth(), 540);
        ASSERT_EQ(dig.PlotHeight(), 468);
        dig.OnMarkPoint = [this](platform::Control&) { ++marks; };
    }

    int X(double c) const { return dig.Mapping().X(c); }
    int Y(double t) const { return dig.Mapping().Y(t); }
    TColor At(int x, int y) const { return dig.Screen().Canvas().Pixel(x, y); }

    void RightPress(int x, int y) {
        dig.MouseMove({}, x, y);
        dig.MouseDown(platform::mbRight, platform::ssRight, x, y);
    }
    void RightClick(int x, int y) {
        RightPress(x, y);
        dig.MouseUp(platform::mbRight, {}, x, y);
    }
    void LeftClick(int x, int y) {
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
        dig.MouseUp(platform::mbLeft, {}, x, y);
    }

    TPD2cDig dig;
    int marks = 0;
};

int LabelWidth(const std::string& text) {
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font() = platform::TFont{"Arial", 8, false, false, platform::clBlack};
    return scratch.Canvas().TextWidth(text) + 6;
}

// The label is a hint-coloured box above the pointer, as wide as its text and 6 pixels more,
// extending right of the pointer in the left half of the plot and left of it in the right half,
// with a small red triangle in the pointer's corner.
TEST_F(Marks, TheRightButtonShowsTheAreasNameAtThePointer) {
    const TColor hint = platform::ColorToRGB(platform::clInfoBk);
    struct Row {
        std::string name;
        double c;
        double t;
        std::size_t area;
        int side;  // +1 right of the pointer, -1 left
    };
    for (const Row& row : {Row{"left half", 40, 1900, 0, 1}, Row{"right half", 75, 1650, 6, -1}}) {
        SCOPED_TRACE(row.name);
        dig.Repaint();
        const int x = X(row.c);
        const int y = Y(row.t);
        RightPress(x, y);
        const int w = LabelWidth(dig.AreaList()[row.area].Name) * row.side;
        EXPECT_EQ(At(x + w - row.side * 2, y - 5), hint);
        EXPECT_EQ(At(x + w, y - 5), platform::clBlack) << "its frame";
        EXPECT_NE(At(x + w + row.side * 2, y - 5), hint);
        EXPECT_EQ(At(x + row.side, y - 3), platform::clRed);
        EXPECT_EQ(At(x - row.side * 2, y - 3),
                  dig.Screen().Canvas().Pixel(x - row.side * 2, y - 3));
        // A hand's tremble with the button held keeps it; a movement of the drag distance
        // repaints it away, and the release marks nothing.
        for (int moved = 1; moved < dig.DragDistance(); ++moved) {
            dig.MouseMove(platform::ssRight, x + moved, y);
            EXPECT_FALSE(dig.PaintPending()) << moved;
        }
        dig.MouseMove(platform::ssRight, x + dig.DragDistance(), y);
        EXPECT_TRUE(dig.PaintPending());
        dig.MouseUp(platform::mbRight, {}, x + dig.DragDistance(), y);
        EXPECT_FALSE(dig.MarkedPoint().Visible);
    }
}

// The mark survives the pointer's moving less than the drag distance between the press and the
// release of the right button, and is taken where the release is.
TEST_F(Marks, AMarkSurvivesTheHandsTremble) {
    const int x = X(40);
    const int y = Y(1700);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 2}, {-1, -1}, {2, 1}}) {
        SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
        dig.MarkedPoint().Visible = false;
        dig.Repaint();
        const int marksBefore = marks;
        RightPress(x, y);
        dig.MouseMove(platform::ssRight, x + dx, y + dy);
        dig.MouseUp(platform::mbRight, {}, x + dx, y + dy);
        EXPECT_TRUE(dig.MarkedPoint().Visible);
        EXPECT_EQ(marks, marksBefore + 1);
        EXPECT_EQ(dig.MarkedPoint().A, dig.Mapping().CompositionAt(x + dx));
    }
}

TEST_F(Marks, OnABoundaryTheLabelNamesTheFieldsItSeparates) {
    const int x = X(40);
    int y = Y(1585) - 6;
    dig.MouseMove({}, x, y);
    while (At(x, y) != platform::clBlack) {
        ++y;
    }
    RightPress(x, y);
    ASSERT_TRUE(dig.DivisionPoint());
    const std::string fields = dig.AreaList()[1].Name + " | " + dig.AreaList()[4].Name;
    const int w = LabelWidth(fields);
    EXPECT_EQ(At(x + w - 2, y - 5), platform::ColorToRGB(platform::clInfoBk));
    EXPECT_NE(At(x + w + 2, y - 5), platform::ColorToRGB(platform::clInfoBk));
    // The mark copies the point, which is in neither field.
    dig.MouseUp(platform::mbRight, {}, x, y);
    EXPECT_EQ(dig.MarkedPoint().PhaseName, fields);
    EXPECT_EQ(dig.MarkedPoint().CoPhases, 0);
    EXPECT_EQ(marks, 1);
}

TEST_F(Marks, TheReleaseMarksThePointAndTheTablesFollowTheMark) {
    RightClick(X(40), Y(1700));
    EXPECT_EQ(marks, 1);
    const pd::TFullDataPoint& mark = dig.MarkedPoint();
    EXPECT_TRUE(mark.Visible);
    EXPECT_EQ(mark.Owner, static_cast<platform::Control*>(&dig));
    EXPECT_EQ(mark.A, dig.CurrentPoint().A);
    EXPECT_EQ(mark.PhaseName, dig.AreaList()[1].Name);
    EXPECT_EQ(mark.CoPhases, 2);
    EXPECT_EQ(mark.Phase2Value, dig.CurrentPoint().Phase2Value);
    EXPECT_TRUE(dig.PaintPending());
    dig.Update();

    // The cross, and the tables now hold the mark whatever the pointer does.
    EXPECT_EQ(At(X(40) + 3, Y(1700) + 3), platform::clBlack);
    const platform::TBitmap marked = dig.Screen();
    dig.MouseMove({}, X(75), Y(1650));
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 0);
    const pd2c::TPlotRect& plot = dig.Mapping().Plot;
    const platform::TRect side{plot.Right() + 10, 0, dig.Width(), dig.Height()};
    for (int y = side.Top; y < side.Bottom; ++y) {
        for (int x = side.Left; x < side.Right; ++x) {
            ASSERT_EQ(At(x, y), marked.Canvas().Pixel(x, y)) << x << ", " << y;
        }
    }
    // Leaving the plot keeps them too: no repaint.
    dig.MouseMove({}, 2, 2);
    EXPECT_FALSE(dig.PaintPending());
}

TEST_F(Marks, ALeftClickRemovesTheMarkAndRepaintsAtOnce) {
    RightClick(X(40), Y(1700));
    dig.Update();
    LeftClick(3, 3);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_NE(At(X(40) + 3, Y(1700) + 3), platform::clBlack);
}

// A mark holds diagram values: taken zoomed in, it is crossed on the zoomed plot and, after
// zooming out, at the same values on the full view, with its coexisting phases throughout.
TEST_F(Marks, WhileZoomedInAMarkIsTakenAndShownInBothViews) {
    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    dig.Update();
    const int x = dig.Mapping().X(35);
    const int y = dig.Mapping().Y(1750);
    RightPress(x, y);
    EXPECT_EQ(At(x + 3, y - 5), platform::ColorToRGB(platform::clInfoBk));
    dig.MouseUp(platform::mbRight, {}, x, y);
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    EXPECT_EQ(marks, 1);
    EXPECT_NEAR(dig.MarkedPoint().A, 35, 0.02);
    EXPECT_EQ(dig.MarkedPoint().CoPhases, 2);
    const pd::TFullDataPoint mark = dig.MarkedPoint();
    dig.Update();
    EXPECT_EQ(At(x + 3, y + 3), platform::clBlack) << "crossed on the zoomed plot";

    dig.ZoomOut();
    dig.Update();
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    const pd2c::TPlotMapping& m = dig.Mapping();
    EXPECT_EQ(At(m.X(mark.A) + 3, m.Y(mark.T) + 3), platform::clBlack) << "and on the full view";
    EXPECT_EQ(dig.MarkedPoint().Phase1Value, mark.Phase1Value);
}

// A right click outside the plot just after leaving it from a boundary pixel neither labels
// nor marks anything: leaving the plot clears the division point too.
TEST_F(Marks, NothingIsMarkedOutsideThePlot) {
    const int x = X(40);
    int y = Y(1585) - 6;
    dig.MouseMove({}, x, y);
    while (At(x, y) != platform::clBlack) {
        ++y;
    }
    dig.MouseMove({}, x, y);
    ASSERT_TRUE(dig.DivisionPoint());
    dig.MouseMove({}, 3, 3);
    EXPECT_FALSE(dig.DivisionPoint());
    dig.Update();
    const platform::TBitmap before = dig.Screen();
    RightClick(3, 3);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
}

// A mark taken while mark mode is off would show up later in the units of its day; none is.
TEST_F(Marks, OnlyMarkModeTakesAMark) {
    dig.SetMarkMode(false);
    dig.Update();
    RightClick(X(40), Y(1700));
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    EXPECT_EQ(marks, 0);
    dig.SetMarkMode(true);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

// After a change of units or order the mark's coexisting phases are read again at its converted
// values: they are what the diagram says there in the new units, never the old numbers.
TEST_F(Marks, AMarksPhasesAreReadAgainAfterAUnitOrOrderChange) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"mole fraction", [&] { dig.SetCUnits(pd::cuMolParts); }},
        {"Kelvin", [&] { dig.SetTUnits(pd::tuK); }},
        {"inverted order", [&] { dig.SetDataOrientation(pd2c::doInversed); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.Update();
        RightClick(X(42), Y(1772));
        const pd::TFullDataPoint before = dig.MarkedPoint();
        ASSERT_EQ(before.CoPhases, 2);
        ASSERT_EQ(before.Phase1Name, dig.AreaList()[0].Name);
        change();
        dig.Update();
        const pd::TFullDataPoint& mark = dig.MarkedPoint();
        const double c = dig.CScale() == 100 ? mark.A : mark.A * 100;
        const pd::TFullDataPoint there = dig.ReadoutAt(c, mark.T);
        EXPECT_EQ(mark.CoPhases, 2);
        EXPECT_EQ(mark.Phase1Name, there.Phase1Name);
        EXPECT_EQ(mark.Phase1Value, there.Phase1Value);
        EXPECT_EQ(mark.Phase2Ratio, there.Phase2Ratio);
        EXPECT_NEAR(mark.Phase1Ratio + mark.Phase2Ratio, dig.CScale(), 1e-9);
        // The liquid's share is the same whatever the temperature unit or the order.
        const double liquidShare =
            mark.Phase1Name == before.Phase1Name ? mark.Phase1Ratio : mark.Phase2Ratio;
        if (name != "mole fraction") {
            EXPECT_NEAR(liquidShare, before.Phase1Ratio, 1e-6);
        }
    }
}

// 35 mass % of Al2O3 is 24.09 mole %; 1750 degrees Celsius are 2023.15 K. The mark stays on the
// same point of the diagram, and the values table says so.
TEST_F(Marks, AMarkFollowsUnitChangesAndTheValuesTableShowsIt) {
    RightClick(X(35), Y(1750));
    ASSERT_EQ(dig.MarkedPoint().A, 35);
    ASSERT_EQ(dig.MarkedPoint().T, 1750);
    dig.Update();
    const platform::TBitmap before = dig.Screen();
    dig.SetCUnits(pd::cuMolParts);
    dig.SetTUnits(pd::tuK);
    EXPECT_EQ(platform::Format("%.3f", dig.MarkedPoint().A), "0.241");
    EXPECT_EQ(platform::Format("%.2f", dig.MarkedPoint().T), "2023.15");
    dig.MouseMove({}, 3, 3);
    dig.Update();
    const pd2c::TPlotMapping& m = dig.Mapping();
    // The data are in mole units now too, so the cross stands at 24.09 % of the axis, on the
    // same point of the diagram.
    EXPECT_EQ(At(m.X(24.09) + 3, m.Y(2023.15) + 3), platform::clBlack);

    // The table's line as the table layer writes it for these values, over the old picture.
    platform::TBitmap expected = before;
    pd::TFullDataPoint values;
    values.A = 0.2409;
    values.T = 2023.15;
    pd2c::DrawValuesTable(expected.Canvas(), m,
                          {dig.AreaList(), dig.Areas(), true, "Al2O3", 1, pd::tuK}, values);
    const platform::TRect table{m.Plot.Right() + 10, m.Plot.Bottom() - 2, dig.Width(),
                                dig.Height()};
    int differing = 0;
    for (int y = table.Top; y < table.Bottom; ++y) {
        for (int x = table.Left; x < table.Right; ++x) {
            differing += At(x, y) != expected.Canvas().Pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
