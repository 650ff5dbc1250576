/*
 * Tests of the scales layer: composition and temperature ticks and labels, grid lines, break
 * marks, the mark cross and text on tiny controls. The AxesLayer fixture prepares a 720 x 600
 * control and draws the scales layer alone with pd2c::DrawAxes on a blank picture, using a copy of
 * the control's mapping that a test may adjust. Ticks are read back from pixels: a black pixel
 * just outside an edge marks a tick, and the black run from the edge outwards is its length. The
 * longest ticks count as majors, and labels are searched for next to them. Mark-cross and grid
 * tests use the control's own paint and compare whole screens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Format.h"
#include "support/BinaryControlFixture.h"
#include "support/TextPictures.h"

namespace {

using axes_test::Paper;
using platform::TBitmap;
using platform::TRect;

// A plot of 554 x 480 pixels at (82, 59): wide enough for the largest scale font (8 pt).
constexpr int ControlWidth = 720;
constexpr int ControlHeight = 600;
// Labels are matched in bold Arial of this size, the size the 554-pixel plot gets.
constexpr int ScaleFontSize = 8;

struct TTick {
    int Pixel = 0;   // column of a composition tick, row of a temperature tick
    int Length = 0;  // pixels drawn outwards from the plot's edge
};

// The length of the black run that starts at (x, y) and goes in the direction (dx, dy).
int RunLength(const TBitmap& picture, int x, int y, int dx, int dy) {
    // Counting stops at the first pixel that is not black, so a start pixel that is not black
    // gives 0.
    int length = 0;
    while (axes_test::IsBlack(picture, x + length * dx, y + length * dy)) {
        ++length;
    }
    return length;
}

// Every drawing in this fixture expects no recorded message; the format settings are copied into
// savedFormat_ at construction.
class AxesLayer : public pd2c_test::RecordedMessages {
  protected:
    AxesLayer() { axes_test::PrepareControl(dig, ControlWidth, ControlHeight); }

    void SetTemperatures(double low, double high) {
        dig.SetHighTLimit(high);
        dig.SetLowTLimit(low);
    }

    // The scales layer alone for the control's settings; `adjust` may change the mapping of the
    // control's paint first.
    TBitmap Draw(const std::function<void(pd2c::TPlotMapping&)>& adjust = {}) {
        TBitmap picture = axes_test::BlankPicture(dig);
        // A copy, so `adjust` changes only what this drawing uses and leaves the control's own
        // mapping as it was.
        pd2c::TPlotMapping mapping = dig.Mapping();
        if (adjust) {
            adjust(mapping);
        }
        // Steps, grid type and C scale come from the control's settings; Paper is the background
        // the layer assumes.
        pd2c::DrawAxes(picture.Canvas(), mapping,
                       {dig.CAxisStep(), dig.TAxisStep(), dig.GridType(), dig.CScale()}, Paper);
        // The first recorded message is printed so a failing draw shows why.
        EXPECT_TRUE(messages.empty()) << messages.front();
        return picture;
    }

    int Left() const { return dig.PlotLeft(); }
    int Top() const { return dig.PlotTop(); }
    // Right and Bottom are the plot's far edges, left plus width and top plus height; with the
    // plot at (82, 59) they are 636 and 539.
    int Right() const { return dig.PlotLeft() + dig.PlotWidth(); }
    int Bottom() const { return dig.PlotTop() + dig.PlotHeight(); }

    // Ticks under the composition axis, read one pixel below the plot's bottom edge (every tick
    // of the 8-point scale font is at least two pixels long).
    std::vector<TTick> CompositionTicks(const TBitmap& picture) const {
        std::vector<TTick> ticks;
        // Two pixels of margin on each side so ticks that lie exactly on Left() or Right() are
        // found too.
        for (int x = Left() - 2; x <= Right() + 2; ++x) {
            // Each black pixel in this row counts as one tick, so the ticks must be one pixel wide
            // and not touch each other.
            if (axes_test::IsBlack(picture, x, Bottom() + 1)) {
                // The run is measured from the edge row itself, and every other length in these
                // tests is measured the same way, so they compare.
                ticks.push_back({x, RunLength(picture, x, Bottom(), 0, 1)});
            }
        }
        return ticks;
    }

    // Ticks left of the temperature axis, read one pixel left of the plot's left edge.
    std::vector<TTick> TemperatureTicks(const TBitmap& picture) const {
        std::vector<TTick> ticks;
        for (int y = Top() - 2; y <= Bottom() + 2; ++y) {
            // The same reading turned sideways: one column left of the plot, run measured
            // leftwards from Left().
            if (axes_test::IsBlack(picture, Left() - 1, y)) {
                ticks.push_back({y, RunLength(picture, Left(), y, -1, 0)});
            }
        }
        return ticks;
    }

    bool AnyBlackInside(const TBitmap& picture, TRect area) const {
        // BoundingBox of the black pixels in `area`; it is empty exactly when there is none.
        return !axes_test::BoundingBox(area, [&](int x, int y) {
                    return axes_test::IsBlack(picture, x, y);
                }).IsEmpty();
    }

    TRect PlotInterior() const { return {Left() + 1, Top() + 1, Right(), Bottom()}; }

    pd2c::TPD2cDig dig;

  private:
    std::vector<std::string> messages_;
    platform::TFormatSettings savedFormat_ = platform::FormatSettings();
};

// Majors are taken to be the longest ticks; an empty list gives 0.
int MajorLength(const std::vector<TTick>& ticks) {
    int length = 0;
    for (const TTick& tick : ticks) {
        length = std::max(length, tick.Length);
    }
    return length;
}

// ---- Composition scale -------------------------------------------------------------------

struct TCompositionCase {
    const char* Name;
    pd::TCUnits Units;
    double Low;
    double High;
    int Step;
    int FirstValue;  // percent
    // How many ticks the pixel scan must find, majors and minors together.
    int TickCount;
    // Whether the first and last ticks fall on the plot's left and right edges rather than inside
    // it.
    bool EndsOnEdges;
    std::vector<std::string> Labels;  // left to right
};

class CompositionScale : public AxesLayer,
                         public ::testing::WithParamInterface<TCompositionCase> {};

TEST_P(CompositionScale, SpreadsTicksAndCentresLabelsUnderMajors) {
    const TCompositionCase& c = GetParam();
    dig.SetCUnits(c.Units);
    dig.SetCAxisStep(c.Step);
    // The high limit is set before the low one here and in SetTemperatures.
    dig.SetHighCLimit(c.High);
    dig.SetLowCLimit(c.Low);
    SetTemperatures(1400, 2100);
    const TBitmap picture = Draw();

    const std::vector<TTick> ticks = CompositionTicks(picture);
    ASSERT_EQ(static_cast<int>(ticks.size()), c.TickCount);
    if (c.EndsOnEdges) {
        EXPECT_EQ(ticks.front().Pixel, Left());
        EXPECT_EQ(ticks.back().Pixel, Right());
    } else {
        EXPECT_GT(ticks.front().Pixel, Left());
        EXPECT_LT(ticks.back().Pixel, Right());
    }

    const int majorLength = MajorLength(ticks);
    // Labels start one row below the end of a major tick: with the bottom edge at 539 and majors 6
    // long, at row 546.
    const int labelTop = Bottom() + majorLength + 1;
    std::size_t label = 0;
    for (int k = 0; k < c.TickCount; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        // Values are in percent whatever the unit, so fraction labels such as "0.3" belong to the
        // value 30. For EndsBetweenSteps the 13 ticks run 35, 40, ..., 95.
        const int value = c.FirstValue + k * c.Step;
        // The linear mapping of the composition range onto the plot's width: 50 % of 0..100 lands
        // at 82 + 277 = 359.
        const double mapped = Left() + (value - c.Low) / (c.High - c.Low) * dig.PlotWidth();
        EXPECT_LE(std::abs(ticks[k].Pixel - mapped), 1.0);
        if (k > 0) {
            const int gap = ticks[k].Pixel - ticks[k - 1].Pixel;
            // Every gap must be within one pixel of the first, so rounding never bunches ticks.
            EXPECT_LE(std::abs(gap - (ticks[1].Pixel - ticks[0].Pixel)), 1);
        }
        // The same tick above the plot.
        EXPECT_EQ(RunLength(picture, ticks[k].Pixel, Top(), 0, -1), ticks[k].Length);

        // Majors are the multiples of 10 %; with step 2 that is every fifth tick.
        const bool major = value % 10 == 0;
        if (!major) {
            EXPECT_LT(ticks[k].Length, majorLength);
            continue;
        }
        EXPECT_EQ(ticks[k].Length, majorLength);
        // Stops before indexing past the expected labels when more majors turn up than labels.
        ASSERT_LT(label, c.Labels.size());
        const int x = ticks[k].Pixel;
        TRect cell;
        // The search box is 51 pixels wide around the tick and starts a row early; the exact top
        // row is checked next.
        EXPECT_TRUE(axes_test::FindText(picture, {x - 25, labelTop - 1, x + 26, labelTop + 40},
                                        c.Labels[label], axes_test::ArialFont(ScaleFontSize, true),
                                        cell));
        EXPECT_EQ(cell.Top, labelTop);
        // Cell and tick are compared at their centres; the tick's pixel centre is x + 0.5.
        EXPECT_LE(std::abs(axes_test::CentreX(cell) - (x + 0.5)), 1.0);
        ++label;
    }
    EXPECT_EQ(label, c.Labels.size());
}

// Tick counts follow from the steps: 0..100 in steps of 2 gives 51 ticks and 11 majors; 33..97 in
// steps of 5 gives 35..95, 13 ticks, labelled only at 40..90.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CompositionScale,
    ::testing::Values(
        TCompositionCase{"Percent0To100Step5",
                         pd::cuMolPercents,
                         0,
                         100,
                         5,
                         0,
                         21,
                         true,
                         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        TCompositionCase{
            "Fractions0To100Step5",
            pd::cuMassParts,
            0,
            100,
            5,
            0,
            21,
            true,
            {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        TCompositionCase{"Percent0To100Step2",
                         pd::cuMolPercents,
                         0,
                         100,
                         2,
                         0,
                         51,
                         true,
                         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        TCompositionCase{"EndsBetweenSteps",
                         pd::cuMolPercents,
                         33,
                         97,
                         5,
                         35,
                         13,
                         false,
                         {"40", "50", "60", "70", "80", "90"}},
        TCompositionCase{"Percent30To70Step10",
                         pd::cuMassPercents,
                         30,
                         70,
                         10,
                         30,
                         5,
                         true,
                         {"30", "40", "50", "60", "70"}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(AxesLayer, FractionLabelsUseTheDecimalSeparator) {
    // The global decimal separator changes the fraction labels to "0,1" and so on.
    platform::FormatSettings().DecimalSeparator = ',';
    dig.SetCUnits(pd::cuMolParts);
    dig.SetCAxisStep(10);
    const TBitmap picture = Draw();

    const std::vector<TTick> ticks = CompositionTicks(picture);
    ASSERT_EQ(ticks.size(), 11u);
    const int labelTop = Bottom() + MajorLength(ticks) + 1;
    for (int k = 0; k <= 10; ++k) {
        // Labels 0,0 to 0,9 and then 1,0 for the eleven majors of step 10.
        const std::string text = k == 10 ? "1,0" : "0," + std::to_string(k);
        const int x = ticks[k].Pixel;
        TRect cell;
        EXPECT_TRUE(axes_test::FindText(picture, {x - 25, labelTop, x + 26, labelTop + 40}, text,
                                        axes_test::ArialFont(ScaleFontSize, true), cell));
    }
}

// ---- Temperature scale -------------------------------------------------------------------

struct TTemperatureCase {
    const char* Name;
    pd::TTUnits Units;
    double Low;
    double High;
    int Step;
    int TopValue;
    int TickCount;
    int LabelCount;
    bool TopOnEdge;
    bool BottomOnEdge;
};

class TemperatureScale : public AxesLayer,
                         public ::testing::WithParamInterface<TTemperatureCase> {};

TEST_P(TemperatureScale, BuildsTicksFromTheTopAndLabelsHundreds) {
    const TTemperatureCase& c = GetParam();
    dig.SetTUnits(c.Units);
    SetTemperatures(c.Low, c.High);
    dig.SetTAxisStep(c.Step);
    const TBitmap picture = Draw();

    const std::vector<TTick> ticks = TemperatureTicks(picture);
    ASSERT_EQ(static_cast<int>(ticks.size()), c.TickCount);
    EXPECT_EQ(ticks.front().Pixel == Top(), c.TopOnEdge);
    EXPECT_EQ(ticks.back().Pixel == Bottom(), c.BottomOnEdge);

    const int majorLength = MajorLength(ticks);
    int labels = 0;
    for (int k = 0; k < c.TickCount; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        // Ticks are counted down from the top: in Kelvin 1673.15..2373.15 step 25 they are 2350
        // down to 2350 - 27 * 25 = 1675, 28 ticks.
        const int value = c.TopValue - k * c.Step;
        // Temperature grows upwards: 2350 K maps to Top + 23.15 / 700 * 480, about Top + 15.9.
        const double mapped = Top() + (c.High - value) / (c.High - c.Low) * dig.PlotHeight();
        EXPECT_LE(std::abs(ticks[k].Pixel - mapped), 1.0);
        // The same tick drawn right of the plot, measured outwards from Right().
        EXPECT_EQ(RunLength(picture, Right(), ticks[k].Pixel, 1, 0), ticks[k].Length);

        // Only multiples of 100 are labelled: in the Kelvin case 2300 down to 1700, seven labels.
        if (value % 100 != 0) {
            EXPECT_LT(ticks[k].Length, majorLength);
            continue;
        }
        EXPECT_EQ(ticks[k].Length, majorLength);
        const int y = ticks[k].Pixel;
        // Everything left of the tick's end: the label and nothing else.
        const int tickEnd = Left() - majorLength;
        TRect cell;
        // A band 25 rows tall around the tick, from the control's left edge to the tick's end.
        EXPECT_TRUE(axes_test::FindText(picture, {0, y - 12, tickEnd, y + 13},
                                        std::to_string(value),
                                        axes_test::ArialFont(ScaleFontSize, true), cell));
        // The label's right edge is one pixel short of tickEnd, leaving one free column.
        EXPECT_EQ(cell.Right, tickEnd - 1) << "one pixel between label and tick end";
        EXPECT_LE(std::abs(axes_test::CentreY(cell) - (y + 0.5)), 1.0);
        ++labels;
    }
    EXPECT_EQ(labels, c.LabelCount);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TemperatureScale,
    ::testing::Values(TTemperatureCase{"Celsius1400To2100Step100", pd::tuC, 1400, 2100, 100, 2100,
                                       8, 8, true, true},
                      TTemperatureCase{"Celsius1400To2100Step25", pd::tuC, 1400, 2100, 25, 2100, 29,
                                       8, true, true},
                      TTemperatureCase{"Kelvin1673To2373Step25", pd::tuK, 1673.15, 2373.15, 25,
                                       2350, 28, 7, false, false},
                      TTemperatureCase{"Celsius1450To1980Step50", pd::tuC, 1450, 1980, 50, 1950, 11,
                                       5, false, true}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(AxesLayer, KelvinScaleEndsInsideThePlot) {
    dig.SetTUnits(pd::tuK);
    SetTemperatures(1673.15, 2373.15);
    dig.SetTAxisStep(25);
    const TBitmap picture = Draw();

    const std::vector<TTick> ticks = TemperatureTicks(picture);
    ASSERT_FALSE(ticks.empty());
    // 1675 lies 1.85 K above the low limit, 2350 lies 23.15 K below the high one.
    EXPECT_EQ(ticks.back().Pixel, Bottom() - 1);
    EXPECT_EQ(ticks.front().Pixel, Top() + 16);
}

TEST_F(AxesLayer, RangeHoldingOneTickDrawsThatTick) {
    // With step 150 only 1500 lies in 1410..1590; 1350 and 1650 fall outside.
    SetTemperatures(1410, 1590);
    dig.SetTAxisStep(150);
    const TBitmap picture = Draw();

    const std::vector<TTick> ticks = TemperatureTicks(picture);
    ASSERT_EQ(ticks.size(), 1u);
    // 1500 is halfway down the 180-degree range, so Top plus half the plot height.
    const double mapped = Top() + (1590.0 - 1500) / 180 * dig.PlotHeight();
    EXPECT_LE(std::abs(ticks[0].Pixel - mapped), 1.0);
    TRect cell;
    // 1500 is a multiple of 100, so this single tick is a major and gets its label left of it.
    EXPECT_TRUE(axes_test::FindText(
        picture, {0, ticks[0].Pixel - 12, Left() - ticks[0].Length, ticks[0].Pixel + 13}, "1500",
        axes_test::ArialFont(ScaleFontSize, true), cell));
}

// ---- Grid --------------------------------------------------------------------------------

TEST_F(AxesLayer, OutsideScaleLeavesThePlotEmpty) {
    SetTemperatures(1400, 2100);
    dig.SetGridType(pd2c::gtOutsideScale);
    const TBitmap picture = Draw();

    // No black anywhere inside the outline, yet the ticks outside are still drawn.
    EXPECT_FALSE(AnyBlackInside(picture, PlotInterior()));
    EXPECT_FALSE(CompositionTicks(picture).empty());
}

TEST_F(AxesLayer, OverAllScaleCrossesThePlotAtEveryTick) {
    SetTemperatures(1400, 2100);
    dig.SetTAxisStep(50);
    dig.SetCAxisStep(5);
    dig.SetGridType(pd2c::gtOverAllScale);
    const TBitmap picture = Draw();

    const std::vector<TTick> columns = CompositionTicks(picture);
    const std::vector<TTick> rows = TemperatureTicks(picture);
    // Step 5 over the composition range gives 21 columns; 2100 down to 1400 in steps of 50 gives
    // 15 rows.
    ASSERT_EQ(columns.size(), 21u);
    ASSERT_EQ(rows.size(), 15u);
    for (const TTick& column : columns) {
        for (int y = Top(); y < Bottom(); ++y) {
            // Each grid line must be unbroken across the whole plot, every row for a column and
            // every column for a row.
            ASSERT_TRUE(axes_test::IsBlack(picture, column.Pixel, y)) << column.Pixel << "," << y;
        }
    }
    for (const TTick& row : rows) {
        for (int x = Left(); x < Right(); ++x) {
            ASSERT_TRUE(axes_test::IsBlack(picture, x, row.Pixel)) << x << "," << row.Pixel;
        }
    }
}

struct TGridOverAreasCase {
    const char* Name;
    pd2c::TGridType Grid;
    bool LineOnTop;
};

class GridOverAreas : public ::testing::TestWithParam<TGridOverAreasCase> {};

TEST_P(GridOverAreas, GridLinesAreDrawnAfterTheFill) {
    // The full paint of the control, so the order in which the fill and the grid are drawn
    // matters.
    pd2c::TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    dig.SetGridType(GetParam().Grid);
    dig.SetSize(800, 600);
    dig.Update();
    const TBitmap& screen = dig.Screen();

    // 40 % at 1950 degrees lies in the liquid (area 1), far from any boundary; the grid line
    // of 40 % runs through it.
    const int x = dig.PlotLeft() + static_cast<int>(std::lround(0.4 * dig.PlotWidth()));
    // 150 / 700 of the height below the top, 150 degrees under the high limit of the 700-degree
    // range.
    const int y = dig.PlotTop() + static_cast<int>(std::lround(150.0 / 700 * dig.PlotHeight()));
    const platform::TColor liquid = platform::NearestColor(pd::AreaColors[0]);
    int lineColumn = -1;
    // Three columns are tried because rounding may put the 40 % line one pixel either side; the
    // last black one wins.
    for (int dx = -1; dx <= 1; ++dx) {
        if (screen.Canvas().Pixel(x + dx, y) == platform::clBlack) {
            lineColumn = x + dx;
        }
    }
    if (GetParam().LineOnTop) {
        ASSERT_NE(lineColumn, -1) << "no grid line near x = " << x;
        // Liquid colour four pixels either side of the line shows the line lies over the fill and
        // was not covered by it.
        EXPECT_EQ(screen.Canvas().Pixel(lineColumn + 4, y), liquid);
        EXPECT_EQ(screen.Canvas().Pixel(lineColumn - 4, y), liquid);
    } else {
        EXPECT_EQ(lineColumn, -1);
        EXPECT_EQ(screen.Canvas().Pixel(x, y), liquid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridOverAreas,
    ::testing::Values(TGridOverAreasCase{"OverAllScale", pd2c::gtOverAllScale, true},
                      TGridOverAreasCase{"OutsideScale", pd2c::gtOutsideScale, false}),
    [](const auto& row) { return std::string(row.param.Name); });

// ---- Break marks -------------------------------------------------------------------------

struct TBreakCase {
    const char* Name;
    double FullLow;
    double FullHigh;
    bool Zoomed;
    double Low;  // the limits while zoomed in
    double High;
    bool LeftZigzag;
    bool RightZigzag;
};

class BreakMarks : public AxesLayer, public ::testing::WithParamInterface<TBreakCase> {};

TEST_P(BreakMarks, ReplaceEdgesWhereTheRangeStopsShortOfAPureComponent) {
    const TBreakCase& c = GetParam();
    SetTemperatures(1400, 2100);
    dig.SetHighCLimit(c.FullHigh);
    dig.SetLowCLimit(c.FullLow);
    // Zooming changes only the mapping used for this drawing; the full range stays as set on the
    // control.
    const TBitmap picture = Draw([&](pd2c::TPlotMapping& m) {
        if (c.Zoomed) {
            m.C = {c.Low, c.High};
            m.Zoom = pd2c::ZoomWindowOf(m, m.C, m.T);
        }
    });

    // A zigzag reaches 2 % of the plot's width into the plot and runs its whole height.
    const int depth = static_cast<int>(std::lround(0.02 * dig.PlotWidth()));
    // The box starts one pixel inside the outline so the edge line itself is not counted, and
    // reaches 3 pixels past the zigzag's depth.
    const TRect left =
        axes_test::BoundingBox({Left() + 1, Top() + 1, Left() + depth + 3, Bottom()},
                               [&](int x, int y) { return axes_test::IsBlack(picture, x, y); });
    const TRect right =
        axes_test::BoundingBox({Right() - depth - 3, Top() + 1, Right(), Bottom()},
                               [&](int x, int y) { return axes_test::IsBlack(picture, x, y); });

    // A zigzag is drawn only where the view ends at a full-range limit short of 0 or 100: a zoom
    // to 30..70 of 0..100 gets none, of 30..100 gets a left one.
    EXPECT_EQ(!left.IsEmpty(), c.LeftZigzag);
    EXPECT_EQ(!right.IsEmpty(), c.RightZigzag);
    for (const TRect& zigzag : {left, right}) {
        if (!zigzag.IsEmpty()) {
            EXPECT_NEAR(zigzag.Width(), depth, 1);
            EXPECT_LE(zigzag.Top, Top() + dig.PlotHeight() / 10);
            EXPECT_GE(zigzag.Bottom, Bottom() - dig.PlotHeight() / 10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BreakMarks,
    ::testing::Values(TBreakCase{"FullRange", 0, 100, false, 0, 100, false, false},
                      TBreakCase{"StartsAt30", 30, 100, false, 30, 100, true, false},
                      TBreakCase{"EndsAt80", 0, 80, false, 0, 80, false, true},
                      TBreakCase{"StartsAt30EndsAt80", 30, 80, false, 30, 80, true, true},
                      TBreakCase{"ZoomedFrom30OfFullRange", 0, 100, true, 30, 70, false, false},
                      TBreakCase{"ZoomedFrom30OfRangeFrom30", 30, 100, true, 30, 70, true, false},
                      TBreakCase{"ZoomedTo80OfRangeTo80", 0, 80, true, 40, 80, false, true},
                      TBreakCase{"ZoomedInsideNarrowedRange", 20, 90, true, 40, 80, false, false}),
    [](const auto& row) { return std::string(row.param.Name); });

// ---- Mark cross --------------------------------------------------------------------------

struct TMarkCase {
    const char* Name;
    pd::TCUnits Units;
    double LowC;
    double HighC;
    double LowT;
    double HighT;
    double A;  // displayed unit
    double T;
    double ExpectedX;  // fraction of the plot's width from its left edge
    double ExpectedY;  // fraction of the plot's height from its top edge
};

// The cross is drawn by the control's paint, which maps the mark's composition from the
// displayed unit; the screens with and without the mark differ by the cross alone.
class MarkCross : public AxesLayer, public ::testing::WithParamInterface<TMarkCase> {
  protected:
    TBitmap Screen() {
        // The control's paint draws the cross, and the bitmap is returned by value so the next
        // paint leaves it unchanged.
        dig.Repaint();
        return dig.Screen();
    }
};

TEST_P(MarkCross, IsCentredOnTheMarkInTheCurrentLimits) {
    const TMarkCase& c = GetParam();
    dig.SetCUnits(c.Units);
    dig.SetHighCLimit(c.HighC);
    dig.SetLowCLimit(c.LowC);
    SetTemperatures(c.LowT, c.HighT);
    const TBitmap withoutMark = Screen();
    dig.SetMarkMode(true);
    dig.MarkedPoint().Visible = true;
    dig.MarkedPoint().A = c.A;
    dig.MarkedPoint().T = c.T;
    const TBitmap withMark = Screen();

    // Both screens differ only by the cross, so the box of changed pixels is the cross itself.
    const TRect cross = axes_test::DiffBox(withoutMark, withMark);
    ASSERT_FALSE(cross.IsEmpty());
    EXPECT_GE(cross.Width(), 8);
    EXPECT_LE(cross.Width(), 11);
    EXPECT_GE(cross.Height(), 8);
    EXPECT_LE(cross.Height(), 11);
    // Expected fractions follow from the limits: 45 % of 40..60 is 0.25 across, 1725 of 1700..1800
    // is 0.75 down; 55 % of 60..100 gives -0.125, left of the plot.
    EXPECT_NEAR(axes_test::CentreX(cross), Left() + c.ExpectedX * dig.PlotWidth() + 0.5, 1.5);
    EXPECT_NEAR(axes_test::CentreY(cross), Top() + c.ExpectedY * dig.PlotHeight() + 0.5, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkCross,
    ::testing::Values(TMarkCase{"CentreOfFullRange", pd::cuMolPercents, 0, 100, 1400, 2100, 50,
                                1750, 0.5, 0.5},
                      TMarkCase{"FollowsNarrowedLimits", pd::cuMolPercents, 40, 60, 1700, 1800, 45,
                                1725, 0.25, 0.75},
                      TMarkCase{"FractionUnitsScaleTheComposition", pd::cuMassParts, 0, 100, 1400,
                                2100, 0.45, 1750, 0.45, 0.5},
                      TMarkCase{"LeftOfThePlotBelowTheLowLimit", pd::cuMolPercents, 60, 100, 1400,
                                2100, 55, 1750, -0.125, 0.5},
                      TMarkCase{"AboveThePlotAboveTheHighLimit", pd::cuMolPercents, 0, 100, 1400,
                                1700, 50, 1720, 0.5, -20.0 / 300}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(AxesLayer, HiddenMarkOrMarkModeOffDrawsNoCross) {
    SetTemperatures(1400, 2100);
    const auto screen = [&] {
        dig.Repaint();
        return dig.Screen();
    };
    const TBitmap plain = screen();
    dig.MarkedPoint().A = 50;
    dig.MarkedPoint().T = 1750;
    dig.MarkedPoint().Visible = true;
    // With mark mode off a visible mark changes no pixel.
    EXPECT_TRUE(axes_test::DiffBox(plain, screen()).IsEmpty()) << "mark mode off";
    dig.SetMarkMode(true);
    dig.MarkedPoint().Visible = false;
    // With mark mode on a hidden mark changes no pixel either.
    EXPECT_TRUE(axes_test::DiffBox(plain, screen()).IsEmpty()) << "mark hidden";
}

TEST(AxesOnTinyControls, TextLayersDrawInTheSmallestFont) {
    // Plots of negative, zero and tiny size: the layers still draw, clipped, in 1-point text
    // (which only the 130 x 125 control has room to show).
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{60, 40}, std::pair{130, 125}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        pd2c::TPD2cDig dig;
        axes_test::PrepareControl(dig, width, height);
        const std::string title = "Система";
        TBitmap picture = axes_test::BlankPicture(dig);
        pd2c::DrawTitle(picture.Canvas(), dig.Mapping(), title, Paper);
        TRect cell;
        // The title is searched for in 1-point plain Arial across the whole control.
        const bool found = axes_test::FindText(picture, {0, 0, width, height}, title,
                                               axes_test::ArialFont(1, false), cell);
        // Only the 130 x 125 control shows the title; the smaller ones clip it away.
        EXPECT_EQ(found, width == 130);
        picture = axes_test::BlankPicture(dig);
        // The scales and caption layers are checked only for drawing without failing on these
        // sizes.
        pd2c::DrawAxes(picture.Canvas(), dig.Mapping(), {}, Paper);
        pd2c::DrawCCaption(picture.Canvas(), dig.Mapping(), pd::cuMolPercents, "B", Paper);
    }
}

}  // namespace
