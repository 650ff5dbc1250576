#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "support/PictureCompare.h"
#include "support/TernaryPictures.h"
#include "support/TextPictures.h"

namespace {

using axes_test::Background;
using axes_test::Paper;
using platform::TBitmap;
using platform::TRect;

// The 800 x 600 layout: W 500, H 433, L 60, T 83, base row 516; W s / 5 = 86.6025 a step of
// height with five steps. The scale labels' font: Trunc(sqrt(500 / 3)) - 1 = 11, limited to 8 pt,
// italic.
constexpr pd3c::TTriangleRect Tri800{60, 83, 500, 433};
constexpr double S = 0.8660254037844386;
constexpr int LabelSize = 8;

pd3c::TTriangleMapping FullMapping() {
    pd3c::TTriangleMapping m;
    m.Tri = Tri800;
    return m;
}

TBitmap DrawLayer(const pd3c::TTriangleMapping& m, const pd3c::TScaleSettings& settings) {
    TBitmap picture = platform::testing::Filled(800, 600, Background);
    pd3c::DrawGridAndScales(picture.Canvas(), m, settings, Paper);
    return picture;
}

class ScalesLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::FormatSettings();
        platform::FormatSettings().DecimalSeparator = '.';
    }
    void TearDown() override { platform::FormatSettings() = saved_; }

  private:
    platform::TFormatSettings saved_;
};

// ---- Labels ------------------------------------------------------------------------------------

struct LabelRow {
    const char* Name;
    int Steps;
    double CScale;
    char DecimalSeparator;
    std::optional<pd3c::TZoomCorners> Window;
    // Labels for i = 1 .. Steps - 1: the base from left to right, the left side from the bottom
    // up, the right side from the top down.
    std::vector<std::string> Base;
    std::vector<std::string> Left;
    std::vector<std::string> Right;
};

// The zoom window with Cmin 20, Cmax 40: Amin 30, Bmin 30, so the corners (50, 30, 20),
// (30, 50, 20), (30, 30, 40). With 4 steps the base reads 20 + 20 / 4 i = 25, 30, 35; the left
// side 50 - (50 - 30) / 4 i = 45, 40, 35 upwards; the right side 50 - (50 - 30) / 4 i = 45, 40,
// 35 downwards.
const std::vector<LabelRow>& LabelRows() {
    static const std::vector<LabelRow> rows = {
        {"PercentFiveSteps",
         5,
         100,
         '.',
         std::nullopt,
         {"20", "40", "60", "80"},
         {"80", "60", "40", "20"},
         {"80", "60", "40", "20"}},
        {"FractionFiveSteps",
         5,
         1,
         '.',
         std::nullopt,
         {"0.2", "0.4", "0.6", "0.8"},
         {"0.8", "0.6", "0.4", "0.2"},
         {"0.8", "0.6", "0.4", "0.2"}},
        {"FractionWithTheLocalesSeparator",
         5,
         1,
         ',',
         std::nullopt,
         {"0,2", "0,4", "0,6", "0,8"},
         {"0,8", "0,6", "0,4", "0,2"},
         {"0,8", "0,6", "0,4", "0,2"}},
        {"PercentTwoSteps", 2, 100, '.', std::nullopt, {"50"}, {"50"}, {"50"}},
        {"FractionTwoSteps", 2, 1, '.', std::nullopt, {"0.5"}, {"0.5"}, {"0.5"}},
        {"ZoomedCmin20Cmax40FourSteps",
         4,
         100,
         '.',
         ternary_picture::Window(30, 30, 20),
         {"25", "30", "35"},
         {"45", "40", "35"},
         {"45", "40", "35"}},
    };
    return rows;
}

class ScaleLabels : public ScalesLayer, public ::testing::WithParamInterface<std::size_t> {};

// Each label is found by comparing what is drawn in its neighbourhood, pixel for pixel, with
// its text written alone in 8 pt italic "Arial": so the text, the font and the place are all
// read back. A base label is centred under its tick (x = W / n i + L exactly, within half a
// pixel) 2 pixels below the base; a left label ends 5 pixels left of its tick point
// (W / n i + L - W / n / 2 i) and a right label starts 5 pixels right of its (rounded) tick
// point, both centred on their tick's height (T + H - W s / n i and T + W s / n i) within half a
// pixel.
TEST_P(ScaleLabels, ReadTheirValuesBesideTheirTicks) {
    const LabelRow& row = LabelRows()[GetParam()];
    SCOPED_TRACE(row.Name);
    platform::FormatSettings().DecimalSeparator = row.DecimalSeparator;
    pd3c::TTriangleMapping m = FullMapping();
    if (row.Window) {
        m = ternary_picture::ZoomedMapping(Tri800, *row.Window);
    }
    const TBitmap picture = DrawLayer(m, {pd3c::gtAllScales, row.Steps, row.CScale});
    const platform::TFont font = axes_test::ArialFont(LabelSize, true);
    const double n = row.Steps;
    ASSERT_EQ(row.Base.size(), static_cast<std::size_t>(row.Steps - 1));
    for (int i = 1; i < row.Steps; ++i) {
        SCOPED_TRACE("i = " + std::to_string(i));
        const auto k = static_cast<std::size_t>(i - 1);
        TRect cell;

        const double baseX = 500 / n * i + 60;
        const int tick = static_cast<int>(std::floor(baseX));
        ASSERT_TRUE(axes_test::FindText(picture, {tick - 45, 517, tick + 45, 545}, row.Base[k],
                                        font, cell));
        EXPECT_EQ(cell.Top, 518);
        EXPECT_LE(std::abs(axes_test::CentreX(cell) - baseX), 0.5);

        const double leftX = 500 / n * i + 60 - 500 / n / 2 * i;
        const double leftY = 516 - 500 * S / n * i;
        const int leftEdge = platform::RoundEven(leftX);
        ASSERT_TRUE(axes_test::FindText(
            picture,
            {leftEdge - 60, static_cast<int>(leftY) - 30, leftEdge, static_cast<int>(leftY) + 30},
            row.Left[k], font, cell));
        EXPECT_LE(std::abs(cell.Right - (leftX - 5)), 0.5);
        EXPECT_LE(std::abs(axes_test::CentreY(cell) - leftY), 0.5);

        const int rightX = platform::RoundEven(60 + 250 + 500 / n / 2 * i);
        const double rightY = 83 + 500 * S / n * i;
        ASSERT_TRUE(axes_test::FindText(
            picture,
            {rightX + 1, static_cast<int>(rightY) - 30, rightX + 60, static_cast<int>(rightY) + 30},
            row.Right[k], font, cell));
        EXPECT_EQ(cell.Left, rightX + 5);
        EXPECT_LE(std::abs(axes_test::CentreY(cell) - rightY), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaleLabels, ::testing::Range<std::size_t>(0, LabelRows().size()),
                         [](const auto& row) { return std::string(LabelRows()[row.param].Name); });

// At 469 x 322 (W 214) the labels are Trunc(sqrt(214 / 3)) - 1 = 7 pt: the first base label,
// "20", centred under 214 / 5 + 60 = 102.8 on row 253 + 2.
TEST_F(ScalesLayer, LabelsShrinkWithTheTriangle) {
    pd3c::TTriangleMapping m;
    m.Tri = {60, 68, 214, 185};
    const TBitmap picture = DrawLayer(m, {pd3c::gtAllScales, 5, 100});
    TRect cell;
    ASSERT_TRUE(axes_test::FindText(picture, {80, 254, 125, 275}, "20",
                                    axes_test::ArialFont(7, true), cell));
    EXPECT_EQ(cell.Top, 255);
    EXPECT_LE(std::abs(axes_test::CentreX(cell) - 102.8), 0.5);
}

// ---- Grid lines --------------------------------------------------------------------------------

struct GridLine {
    platform::TPoint From;
    platform::TPoint To;
};

// Five steps at 800 x 600: the base ticks at Round(100 i) + 60 = 160, 260, 360, 460; the heights
// Round(86.6025 i) = 87, 173, 260, 346 (rows 170, 256, 343, 429 from the apex, and 516 - 87 = 429,
// 343, 256, 170 from the base). Lines of constant C run from the base up to the right side at
// (Round(310 + 50 i), 83 + height), lines of constant A up to the left side at
// (Round(60 + 50 i), 516 - height), lines of constant B across between the sides.
const GridLine FiveStepLines[] = {
    {{160, 516}, {360, 170}}, {{260, 516}, {410, 256}}, {{360, 516}, {460, 343}},
    {{460, 516}, {510, 429}}, {{160, 516}, {110, 429}}, {{260, 516}, {160, 343}},
    {{360, 516}, {210, 256}}, {{460, 516}, {260, 170}}, {{260, 170}, {360, 170}},
    {{210, 256}, {410, 256}}, {{160, 343}, {460, 343}}, {{110, 429}, {510, 429}},
};

// Two steps: one line a family through the middles of the sides, Round(216.506) = 217 up:
// (310, 516) to (435, 300) and to (185, 299), and across from (185, 300) to (435, 300).
const GridLine TwoStepLines[] = {
    {{310, 516}, {435, 300}}, {{310, 516}, {185, 299}}, {{185, 300}, {435, 300}}};

TBitmap LinesAlone(std::span<const GridLine> lines) {
    TBitmap picture = platform::testing::Filled(800, 600, Background);
    for (const GridLine& line : lines) {
        picture.Canvas().MoveTo(line.From.X, line.From.Y);
        picture.Canvas().LineTo(line.To.X, line.To.Y);
    }
    return picture;
}

// Only the grid is drawn, so the picture is exactly its lines between the worked-out ends; the
// zoomed view keeps the full view's grid.
TEST_F(ScalesLayer, InnerParallelDrawsTheGridLinesAlone) {
    const struct {
        const char* Name;
        int Steps;
        std::span<const GridLine> Lines;
        bool Zoomed;
    } rows[] = {
        {"five steps", 5, FiveStepLines, false},
        {"two steps", 2, TwoStepLines, false},
        {"five steps zoomed in", 5, FiveStepLines, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const pd3c::TTriangleMapping m =
            row.Zoomed ? ternary_picture::ZoomedMapping(Tri800, ternary_picture::Window(10, 20, 30))
                       : FullMapping();
        const TBitmap picture = DrawLayer(m, {pd3c::gtInnerParallel, row.Steps, 100});
        EXPECT_EQ(platform::testing::Difference(picture, LinesAlone(row.Lines)), "");
        EXPECT_EQ(platform::testing::CountPixels(picture, Paper), 0) << "no label";
    }
}

TEST_F(ScalesLayer, OutsideScaleDrawsNoGridLine) {
    const TBitmap picture = DrawLayer(FullMapping(), {pd3c::gtOutsideScale, 5, 100});
    // The middle of the line of constant B = 40 across row 256, and of the line of constant
    // C = 20 from (160, 516) to (360, 170).
    EXPECT_EQ(picture.Canvas().Pixel(310, 256), Background);
    EXPECT_EQ(picture.Canvas().Pixel(260, 343), Background);
    EXPECT_GT(platform::testing::CountPixels(picture, Paper), 0);
    // The base's first tick: (157, 512), (160, 516), (163, 511).
    EXPECT_TRUE(axes_test::IsBlack(picture, 160, 516));
    EXPECT_TRUE(axes_test::IsBlack(picture, 157, 512));
}

// ---- The marked point
// ----------------------------------------------------------------------------

// The mark (30, 28, 42), on no grid line, at row Round(0.72 * 433) + 83 = 395 and column
// Round(121 / s / 2 + 60 + 0.42 * 500) = Round(339.86) = 340: a cross from (336, 391) to
// (344, 399) and from (344, 391) to (336, 399), two pixels wide.
TEST(MarkCross, ShowsOnlyWithTheScales) {
    const struct {
        pd3c::TGridType Grid;
        bool MarkMode;
        bool Shown;
    } rows[] = {
        {pd3c::gtAllScales, true, true},
        {pd3c::gtOutsideScale, true, true},
        {pd3c::gtInnerParallel, true, false},
        {pd3c::gtAllScales, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.Grid) + (row.MarkMode ? " in mark mode" : ""));
        pd3c::TPD3cDig dig;
        dig.SetGridType(row.Grid);
        dig.SetMarkMode(row.MarkMode);
        dig.MarkedPoint().A = 30;
        dig.MarkedPoint().B = 28;
        dig.MarkedPoint().C = 42;
        dig.MarkedPoint().Visible = true;
        dig.SetSize(800, 600);
        dig.Update();
        const TBitmap& screen = dig.Screen();
        EXPECT_EQ(axes_test::IsBlack(screen, 340, 395), row.Shown);
        EXPECT_EQ(axes_test::IsBlack(screen, 337, 392), row.Shown);
        EXPECT_EQ(axes_test::IsBlack(screen, 343, 392), row.Shown);
        EXPECT_EQ(axes_test::IsBlack(screen, 337, 398), row.Shown);
    }
}

// While zoomed in to (50, 20, 30), (10, 60, 30), (10, 20, 70) the mark is crossed only strictly
// inside the window: (25, 40, 35) at row Round(20 / 40 * 433) + 83 = 299 (216.5 to even) and
// column Round(217 / s / 2 + 60 + 5 / 40 * 500) = 248.
TEST(MarkCross, ZoomedInOnlyStrictlyInsideTheWindow) {
    const pd3c::TTriangleMapping m =
        ternary_picture::ZoomedMapping(Tri800, ternary_picture::Window(10, 20, 30));
    const struct {
        const char* Name;
        pd3c::TComposition Mark;
        std::optional<platform::TPoint> Centre;
    } rows[] = {
        {"inside", {25, 40, 35}, platform::TPoint{248, 299}},
        {"on the bottom-left corner", {50, 20, 30}, std::nullopt},
        {"on the left edge", {40, 30, 30}, std::nullopt},
        {"on the bottom edge", {30, 20, 50}, std::nullopt},
        {"outside", {60, 20, 20}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TBitmap picture = platform::testing::Filled(800, 600, Background);
        pd3c::DrawMarkCross(picture.Canvas(), m, row.Mark);
        const int black = platform::testing::CountPixels(picture, platform::clBlack);
        if (!row.Centre) {
            EXPECT_EQ(black, 0);
            continue;
        }
        EXPECT_TRUE(axes_test::IsBlack(picture, row.Centre->X, row.Centre->Y));
        // Everything drawn lies within the cross's box, widened by the pen.
        const TRect ink = axes_test::InkBox(picture, {0, 0, 800, 600});
        EXPECT_GE(ink.Left, row.Centre->X - 5);
        EXPECT_LE(ink.Right, row.Centre->X + 6);
        EXPECT_GE(ink.Top, row.Centre->Y - 5);
        EXPECT_LE(ink.Bottom, row.Centre->Y + 6);
        EXPECT_GT(black, 16);
    }
}

}  // namespace
