#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "pd2c/PD2cTables.h"
#include "platform/Rounding.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using platform::TBitmap;
using platform::TColor;

// A plot of the given width at (60, 100), 400 high, and its side column.
pd2c::TPlotMapping PlotOfWidth(int width) {
    pd2c::TPlotMapping m;
    m.Plot = {60, 100, width, 400};
    return m;
}

const std::vector<pd2c::TPhaseArea> Areas = {
    {"Жидкость", false, 0, 0}, {"Муллит тв.р-р. + Жидкость", true, 0, 0}, {"Муллит", false, 0, 0}};

pd2c::TReadoutTables TablesOf(int areas, bool legend, double scale = 100,
                              pd::TTUnits units = pd::tuC) {
    return {Areas, areas, legend, "Al2O3", scale, units};
}

struct TTextMetrics {
    int wH;
    int hH;
};

TTextMetrics Measure(int fontSize) {
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = platform::TFont{"Arial", fontSize, false, false, platform::clBlack};
    return {scratch.Canvas().TextWidth("H"), scratch.Canvas().TextHeight("H")};
}

int BlackRunDown(const TBitmap& picture, int x, int y) {
    int length = 0;
    while (picture.Canvas().Pixel(x, y + length) == platform::clBlack) {
        ++length;
    }
    return length;
}

// The table font follows the plot's width like the legend's: 8 points from a plot of 300
// pixels, trunc(sqrt(width / 3)) - 2 below, never under 1. The values table's box is two
// text rows high at the level of the plot's bottom edge, starting 3 letters right of the plot.
TEST(ValuesTableLayer, GrowsWithThePlotWidth) {
    const std::pair<int, int> rows[] = {{1000, 8}, {300, 8}, {299, 7}, {120, 4}, {48, 2}};
    for (const auto& [plotWidth, fontSize] : rows) {
        SCOPED_TRACE("plot " + std::to_string(plotWidth));
        const pd2c::TPlotMapping m = PlotOfWidth(plotWidth);
        TBitmap picture = picture_test::WhitePicture(1600, 700);
        pd2c::DrawValuesTable(picture.Canvas(), m, TablesOf(3, true), {});
        const auto [wH, hH] = Measure(fontSize);
        const int x0 = m.Plot.Right() + 3 * wH;
        EXPECT_EQ(BlackRunDown(picture, x0, m.Plot.Bottom()), 2 * hH);
        EXPECT_NE(picture.Canvas().Pixel(x0 - 1, m.Plot.Bottom() + 1), platform::clBlack);
    }
}

// The coexisting-phases table stands half a row below the legend's shadow, i.e. Areas rows
// below the plot's top; without a legend two rows above it. Its box is five rows high.
TEST(CoPhasesTableLayer, StandsBelowTheLegendOrAboveThePlot) {
    const pd2c::TPlotMapping m = PlotOfWidth(400);
    const auto [wH, hH] = Measure(8);
    const int x0 = m.Plot.Right() + 3 * wH;
    for (const auto& [legend, rows] : {std::pair{true, 3}, std::pair{false, -2}}) {
        SCOPED_TRACE(legend ? "legend" : "no legend");
        TBitmap picture = picture_test::WhitePicture(1200, 700);
        pd2c::DrawCoPhasesTable(picture.Canvas(), m, TablesOf(3, legend), {});
        const int top = m.Plot.Top + rows * hH;
        EXPECT_NE(picture.Canvas().Pixel(x0, top - 1), platform::clBlack);
        EXPECT_EQ(BlackRunDown(picture, x0, top), 5 * hH);
    }
}

// The texts, compared with the same lines written by hand in the table's font where the table
// writes them, on the table with its box's inside cleared.
TEST(TableLayers, WriteTheirLinesInTheDisplayedUnits) {
    const pd2c::TPlotMapping m = PlotOfWidth(400);
    const auto [wH, hH] = Measure(8);
    const int textX = m.Plot.Right() + 4 * wH;
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = platform::TFont{"Arial", 8, false, false, platform::clBlack};
    const int boxRight = m.Plot.Right() + 3 * wH + scratch.Canvas().TextWidth(Areas[1].Name) +
                         5 * wH - 1;  // the frame's column
    const auto written = [&](const TBitmap& table, std::vector<std::pair<int, std::string>> lines) {
        TBitmap expected = table;
        platform::TCanvas& canvas = expected.Canvas();
        canvas.Font() = scratch.Canvas().Font();
        canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
        for (const auto& [top, text] : lines) {
            canvas.FillRect({textX, top, boxRight, top + hH});
        }
        for (const auto& [top, text] : lines) {
            canvas.TextOut(textX, top, text);
        }
        return platform::testing::Difference(table, expected);
    };

    struct Row {
        double scale;
        pd::TTUnits units;
        double a;
        double t;
        std::string text;
    };
    const std::vector<Row> rows = {
        {100, pd::tuC, 35, 1750, "Al2O3: 35.0; T: 1750.00 °C"},
        {1, pd::tuK, 0.2409, 2023.15, "Al2O3: 0.241; T: 2023.15 K"},
        {100, pd::tuF, 72.25, 3182, "Al2O3: 72.3; T: 3182.00 F"},
        // The composition keeps at most 18 characters.
        {100, pd::tuC, 1e30, 0, "Al2O3: 100000000000000000; T: 0.00 °C"},
    };
    const int valuesTop = m.Plot.Bottom() + 2 * hH - platform::Trunc(1.5 * hH);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TBitmap table = picture_test::WhitePicture(1600, 700);
        pd::TFullDataPoint point;
        point.A = row.a;
        point.T = row.t;
        pd2c::DrawValuesTable(table.Canvas(), m, TablesOf(3, true, row.scale, row.units), point);
        EXPECT_EQ(written(table, {{valuesTop, row.text}}), "");
    }

    pd::TFullDataPoint point;
    point.Phase1Value = 14.8;
    point.Phase2Value = 72.2;
    point.Phase1Ratio = 56.0976;
    point.Phase2Ratio = 43.9024;
    TBitmap table = picture_test::WhitePicture(1600, 700);
    pd2c::DrawCoPhasesTable(table.Canvas(), m, TablesOf(3, true), point);
    const auto row = [&](double k) { return m.Plot.Top - 2 * hH + platform::Trunc(hH * (3 + k)); };
    EXPECT_EQ(written(table, {{row(2.5), "Химический состав:"},
                              {row(3.5), "Фаза 1: 14.80; Фаза 2: 72.20 "},
                              {row(4.5), "Соотношение фаз:"},
                              {row(5.5), "Фаза 1: 56.10; Фаза 2: 43.90"}}),
              "");
}

// The built-in diagram as the main window shows it, without grid lines in the plot.
class Tables : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetSize(800, 600);
        dig.Update();
        const auto [wH, hH] = Measure(8);
        const pd2c::TPlotRect& plot = dig.Mapping().Plot;
        coPhases = {plot.Right() + 3 * wH, plot.Top + dig.Areas() * hH, dig.Width() - 1,
                    plot.Top - 2 * hH + (dig.Areas() + 8) * hH};
    }

    void MoveTo(double c, double t) { dig.MouseMove({}, dig.Mapping().X(c), dig.Mapping().Y(t)); }

    // Pixels of the coexisting-phases table's place that are not the paper.
    int InkInTable() const {
        const TColor paper = platform::ColorToRGB(dig.PaperColor());
        int ink = 0;
        for (int y = coPhases.Top; y < coPhases.Bottom; ++y) {
            for (int x = coPhases.Left; x < coPhases.Right; ++x) {
                ink += dig.Screen().Canvas().Pixel(x, y) != paper;
            }
        }
        return ink;
    }

    bool DrawnOnTheTableOnce(const std::function<void()>& act) {
        int touches = 0;
        dig.Canvas().SetChangeHandler([&](const platform::TRect& r) {
            const bool overlaps = r.Left < coPhases.Right && coPhases.Left < r.Right &&
                                  r.Top < coPhases.Bottom && coPhases.Top < r.Bottom;
            touches += overlaps;
        });
        act();
        dig.Canvas().SetChangeHandler({});
        return touches > 0;
    }

    pd2c::TPD2cDig dig;
    platform::TRect coPhases;
};

TEST_F(Tables, TheCoPhasesTableIsErasedOnceWhenThePointerLeavesATwoPhaseField) {
    MoveTo(40, 1700);
    EXPECT_GT(InkInTable(), 0);
    EXPECT_TRUE(DrawnOnTheTableOnce([&] { MoveTo(75, 1650); }));
    EXPECT_EQ(InkInTable(), 0);
    EXPECT_FALSE(DrawnOnTheTableOnce([&] { MoveTo(75, 1600); }));
    EXPECT_FALSE(DrawnOnTheTableOnce([&] { MoveTo(40, 1900); }));
}

TEST_F(Tables, OnADivisionPointTheCoPhasesTableIsErased) {
    const int x = dig.Mapping().X(40);
    int y = dig.Mapping().Y(1585) - 6;
    dig.MouseMove({}, x, y);
    ASSERT_GT(InkInTable(), 0);
    while (dig.Screen().Canvas().Pixel(x, y) != platform::clBlack) {
        ++y;
    }
    dig.MouseMove({}, x, y);
    ASSERT_TRUE(dig.DivisionPoint());
    EXPECT_EQ(InkInTable(), 0);
}

// Both tables follow the pointer while zoomed in too; the coexisting-phases table is left alone
// while the rectangle is dragged, and the zoom's repaint shows it fresh at the pointer.
TEST_F(Tables, WhileZoomedInBothTablesFollow) {
    MoveTo(40, 1700);
    const int shown = InkInTable();
    ASSERT_GT(shown, 0);
    dig.MouseDown(platform::mbLeft, platform::ssLeft, dig.Mapping().X(33), dig.Mapping().Y(1710));
    dig.MouseMove(platform::ssLeft, dig.Mapping().X(37), dig.Mapping().Y(1790));
    EXPECT_EQ(InkInTable(), shown) << "neither drawn nor erased while dragging";
    dig.MouseUp(platform::mbLeft, {}, dig.Mapping().X(37), dig.Mapping().Y(1790));
    ASSERT_TRUE(dig.Zoomed());
    dig.Update();
    EXPECT_TRUE(dig.CursorOnArea());
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 2);
    EXPECT_GT(InkInTable(), 0);
    EXPECT_TRUE(DrawnOnTheTableOnce([&] { MoveTo(35, 1750); }));
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 2);
    EXPECT_GT(InkInTable(), 0);
    EXPECT_TRUE(DrawnOnTheTableOnce([&] { MoveTo(38, 1720); }));
}

TEST_F(Tables, AMarkOutsideATwoPhaseFieldShowsNoCoPhasesTable) {
    MoveTo(75, 1650);
    dig.MouseDown(platform::mbRight, platform::ssRight, dig.Mapping().X(75), dig.Mapping().Y(1650));
    dig.MouseUp(platform::mbRight, {}, dig.Mapping().X(75), dig.Mapping().Y(1650));
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    dig.Update();
    MoveTo(40, 1700);
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 2);
    EXPECT_EQ(InkInTable(), 0);
}

}  // namespace
