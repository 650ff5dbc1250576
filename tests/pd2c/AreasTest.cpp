#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Rounding.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

platform::TColor AreaColor(std::size_t i) {
    return platform::NearestColor(pd::AreaColors[i]);
}

// The built-in diagram as the application sets it up, at 800 x 600, grid outside the plot.
void PrepareBuiltin(pd2c::TPD2cDig& dig) {
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetGridType(pd2c::gtOutsideScale);
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    dig.SetSize(800, 600);
}

platform::TColor ColorAt(const platform::TBitmap& picture, const pd2c::TPlotMapping& m, double c,
                         double t) {
    return picture_test::At(picture, m.X(c), m.Y(t));
}

platform::TColor ColorAt(const pd2c::TPD2cDig& dig, double c, double t) {
    return ColorAt(dig.Screen(), dig.Mapping(), c, t);
}

// How many pixels strictly inside the plot's outline have the colour.
int CountInPlot(const platform::TBitmap& picture, const pd2c::TPlotRect& plot,
                platform::TColor color) {
    int count = 0;
    for (int y = plot.Top + 2; y < plot.Bottom() - 1; ++y) {
        for (int x = plot.Left + 2; x < plot.Right() - 1; ++x) {
            count += picture_test::At(picture, x, y) == color ? 1 : 0;
        }
    }
    return count;
}

int CountInPlot(const pd2c::TPD2cDig& dig, platform::TColor color) {
    return CountInPlot(dig.Screen(), dig.Mapping().Plot, color);
}

std::span<const pd2c::TPhaseArea> AreasOf(const pd2c::TPD2cDig& dig) {
    return {dig.AreaList().data(), dig.Areas()};
}

// The plot's white inside and black outline, the control's boundary curves and the fill, drawn
// for `m` as a paint draws them.
platform::TBitmap FilledPicture(const pd2c::TPD2cDig& dig, const pd2c::TPlotMapping& m,
                                const pd2c::TZoomBands& edges) {
    platform::TBitmap picture = picture_test::WhitePicture(dig.Width(), dig.Height());
    platform::TCanvas& canvas = picture.Canvas();
    canvas.Pen().Width = 2;
    const pd2c::TPlotRect& p = m.Plot;
    const platform::TPoint corners[] = {
        {p.Left, p.Top}, {p.Right(), p.Top}, {p.Right(), p.Bottom()}, {p.Left, p.Bottom()}};
    canvas.Polygon(corners);
    const auto used = static_cast<std::size_t>(dig.CurveLastIndex()) + 1;
    pd2c::DrawCurves(canvas, m,
                     {std::span(dig.CurveX()).first(used), std::span(dig.CurveY()).first(used)});
    pd2c::FillAreas(canvas, m, AreasOf(dig), edges);
    return picture;
}

// The seed tests are strict: a seed on a limit is outside the current view.
TEST(Fill, SeedOnALimitLeavesItsAreaUnfilled) {
    struct Row {
        std::string name;
        std::function<void(pd2c::TPD2cDig&)> limits;
        std::size_t area;
        double probeC;
        double probeT;
        bool filled;
    };
    const std::vector<Row> rows = {
        {"low limit on the seed of area 5", [](auto& d) { d.SetLowTLimit(1500); }, 4, 40, 1550,
         false},
        {"low limit below it", [](auto& d) { d.SetLowTLimit(1450); }, 4, 40, 1550, true},
        {"high limit on the seed of area 1", [](auto& d) { d.SetHighTLimit(1900); }, 0, 20, 1850,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pd2c::TPD2cDig dig;
        PrepareBuiltin(dig);
        row.limits(dig);
        dig.Update();
        EXPECT_EQ(ColorAt(dig, row.probeC, row.probeT),
                  row.filled ? AreaColor(row.area) : platform::clWhite);
        EXPECT_EQ(CountInPlot(dig, AreaColor(row.area)) > 0, row.filled);
        EXPECT_EQ(ColorAt(dig, 50, 1700), AreaColor(1)) << "area 2 is filled all the same";
    }
}

// On a picture without the plot's outline a seed on a limit would flood everything, so only the
// strict tests keep it white.
TEST(Fill, SeedOnAnyLimitIsSkipped) {
    struct Row {
        float seedC;
        float seedT;
        bool filled;
    };
    const Row rows[] = {
        {0, 1700, false},  {100, 1700, false}, {40, 1400, false},
        {40, 2100, false}, {0.5, 1700, true},  {40, 2099, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.seedC) + " %, " + std::to_string(row.seedT));
        pd2c::TPD2cDig dig;
        PrepareBuiltin(dig);
        dig.SetAreas(1);
        dig.AreaList()[0] = {"Seed", false, row.seedC, row.seedT};
        platform::TBitmap picture = picture_test::WhitePicture(dig.Width(), dig.Height());
        pd2c::FillAreas(picture.Canvas(), pd2c_test::PaintedMapping(dig), AreasOf(dig), {});
        EXPECT_EQ(picture_test::At(picture, 0, 0), row.filled ? AreaColor(0) : platform::clWhite);
    }
}

TEST(Fill, SeedOnABoundaryPixelFillsNothing) {
    pd2c::TPD2cDig dig;
    PrepareBuiltin(dig);
    dig.SetAreas(9);
    dig.AreaList()[8] = {"On the solidus", false, 50, 1585};
    dig.Update();
    ASSERT_EQ(ColorAt(dig, 50, 1585), platform::clBlack);
    EXPECT_EQ(CountInPlot(dig, AreaColor(8)), 0);
    EXPECT_EQ(ColorAt(dig, 50, 1700), AreaColor(1));
    EXPECT_EQ(ColorAt(dig, 50, 1500), AreaColor(4));
}

// Without boundaries the first seed floods the plot inside its outline and every later seed in
// the limits floods it again.
TEST(Fill, WithoutBoundariesTheLastSeedInTheLimitsColoursThePlot) {
    struct Row {
        std::string name;
        double highT;
        std::size_t lastArea;
    };
    const std::vector<Row> rows = {
        {"all seeds in the limits", 2100, 7},
        {"areas 1, 3 and 8 above the limits", 1800, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pd2c::TPD2cDig dig;
        PrepareBuiltin(dig);
        dig.SetDrawSplines(false);
        dig.SetHighTLimit(row.highT);
        dig.Update();
        EXPECT_EQ(CountInPlot(dig, AreaColor(row.lastArea)),
                  (dig.PlotWidth() - 3) * (dig.PlotHeight() - 3));
    }
}

// Zoomed into C 10..30, T 1600..1800: the liquidus crosses the window, which holds no seed.
// Above it lies the liquid (area 1), below it area 2. Each list starts its fills at its own
// edge, 3 pixels inside the plot.
TEST(Fill, ZoomedInEdgeSamplesColourAreasWithoutASeedInTheWindow) {
    const auto add = [](pd2c::TEdgeBands& list, pd2c::TEdgeBand sample) {
        list.Entries[list.Count++] = sample;
    };
    struct Row {
        std::string name;
        std::function<void(pd2c::TZoomBands&)> samples;
        platform::TColor liquid;
        platform::TColor mulliteLiquid;
    };
    const platform::TColor white = platform::clWhite;
    const std::vector<Row> rows = {
        {"no samples", [](pd2c::TZoomBands&) {}, white, white},
        {"top",
         [&](pd2c::TZoomBands& e) {
             add(e.Top, {AreaColor(0), 15, 0});
         },
         AreaColor(0), white},
        {"bottom",
         [&](pd2c::TZoomBands& e) {
             add(e.Bottom, {AreaColor(1), 20, 0});
         },
         white, AreaColor(1)},
        {"left",
         [&](pd2c::TZoomBands& e) {
             add(e.Left, {AreaColor(0), 0, 1750});
         },
         AreaColor(0), white},
        {"right",
         [&](pd2c::TZoomBands& e) {
             add(e.Right, {AreaColor(1), 0, 1700});
         },
         white, AreaColor(1)},
        {"top and bottom",
         [&](pd2c::TZoomBands& e) {
             add(e.Top, {AreaColor(0), 15, 0});
             add(e.Bottom, {AreaColor(1), 20, 0});
         },
         AreaColor(0), AreaColor(1)},
        {"count beyond the list's room",
         [&](pd2c::TZoomBands& e) {
             while (e.Top.Count < e.Top.Entries.size()) {
                 add(e.Top, {AreaColor(0), 15, 0});
             }
             e.Top.Count = 255;
         },
         AreaColor(0), white},
    };
    pd2c::TPD2cDig dig;
    PrepareBuiltin(dig);
    pd2c::TPlotMapping zoomed = pd2c_test::PaintedMapping(dig);
    zoomed.C = {10, 30};
    zoomed.T = {1600, 1800};
    zoomed.Zoom = pd2c::ZoomWindowOf(zoomed, zoomed.C, zoomed.T);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pd2c::TZoomBands edges;
        row.samples(edges);
        const platform::TBitmap picture = FilledPicture(dig, zoomed, edges);
        EXPECT_EQ(ColorAt(picture, zoomed, 20, 1780), row.liquid);
        EXPECT_EQ(ColorAt(picture, zoomed, 25, 1650), row.mulliteLiquid);
    }
}

TEST(Fill, EdgeSamplesAreIgnoredWhileNotZoomedIn) {
    pd2c::TPD2cDig dig;
    PrepareBuiltin(dig);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    const platform::TColor marker = platform::RGB(10, 200, 30);
    pd2c::TZoomBands edges;
    edges.Top.Entries[0] = {marker, 50, 0};
    edges.Top.Count = 1;
    const platform::TBitmap picture = FilledPicture(dig, m, edges);
    EXPECT_EQ(CountInPlot(picture, m.Plot, marker), 0);
    EXPECT_EQ(ColorAt(picture, m, 50, 2050), AreaColor(0));
}

TEST(Fill, NoLegendWithoutAreas) {
    pd2c::TPD2cDig dig;
    PrepareBuiltin(dig);
    dig.SetAreas(0);
    dig.Update();
    const platform::TBitmap withLegend = dig.Screen();
    dig.SetLegend(false);
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), withLegend), "");
}

inline constexpr platform::TColor kPaper = platform::RGB(200, 220, 240);

struct LegendMetrics {
    int w;
    int h;
    int M;
};

// The legend's font measured on its own: "Arial" at the size the plot width asks for.
LegendMetrics MeasureLegendFont(const pd2c::TPD2cDig& dig, int fontSize) {
    platform::TBitmap scratch(1, 1);
    platform::TCanvas& canvas = scratch.Canvas();
    canvas.Font().Name = "Arial";
    canvas.Font().Size = fontSize;
    LegendMetrics m{canvas.TextWidth("H"), canvas.TextHeight("H"), 0};
    for (std::size_t i = 0; i < dig.Areas(); ++i) {
        m.M = std::max(m.M, canvas.TextWidth(dig.AreaList()[i].Name));
    }
    return m;
}

// The name written on its own on white, for comparing with a legend row.
platform::TBitmap WrittenAlone(const std::string& text, int fontSize) {
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font().Name = "Arial";
    scratch.Canvas().Font().Size = fontSize;
    platform::TBitmap alone = picture_test::WhitePicture(scratch.Canvas().TextWidth(text),
                                                         scratch.Canvas().TextHeight(text));
    alone.Canvas().Font() = scratch.Canvas().Font();
    alone.Canvas().TextOut(0, 0, text);
    return alone;
}

bool HoldsAt(const platform::TBitmap& picture, int left, int top, const platform::TBitmap& part) {
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width(); ++x) {
            if (picture_test::At(picture, left + x, top + y) != picture_test::At(part, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The legend's geometry, worked out by hand. With w, h the width and height of "H" in the
// legend's font, M the widest name, R the plot's right edge, T its top and N areas (rectangles
// exclude their right and bottom edges):
//   frame   (R + 3w, T - 2h) .. (R + 8w + M, T + h(N - 1));
//   shadow  right (R + 8w + M, T - 2h + trunc(h/2)) .. (R + trunc(3.5w) + 5w + M, T + h(N - 1)),
//           bottom (R + trunc(3.5w), T + h(N - 1)) .. (same right, T - 2h + trunc(h(N + 1.5)));
//   row i   swatch (R + 4w, T - 2h + trunc(h(i - 0.45))) .. (R + 6w, T - 2h + trunc(h(i + 0.45))),
//           name at (R + 7w, T - 2h + trunc(h(i - 0.5))).
// Font "Arial" of trunc(sqrt(PlotWidth / 3)) - 2 points, 1..8; in it "H" measures 8 x 13 at
// 8 pt and 5 x 9 at 5 pt, and the widest of the eight built-in names 137 px at 8 pt, 90 px at 5 pt
// (the first alone 50 px at 8 pt).
struct TLegendRow {
    const char* Name;
    int Width;
    int Height;
    int Areas;
    int FontSize;
    platform::TRect Frame;
    platform::TRect RightShadow;
    platform::TRect BottomShadow;
    platform::TRect FirstSwatch;
    platform::TPoint FirstName;
    platform::TRect LastSwatch;
    platform::TPoint LastName;
};

// 1000 x 800: plot 700 wide at (59, 96), so R = 759, T = 96; 8 pt, w = 8, h = 13.
//   frame 783..960 x 70..187; shadow right 960..964 x 76..187, bottom 787..964 x 187..193
//   (70 + trunc(13 * 9.5) = 193); row 1 swatch 791..807 x 77..88 (70 + trunc(7.15),
//   70 + trunc(18.85)), name at (815, 76); row 8 swatch 791..807 x 168..179, name at (815, 167).
// With one area, M = 50: frame 783..873 x 70..96, shadows 873..877 x 76..96 and
//   787..877 x 96..102.
// 400 x 400: plot 165 wide at (59, 127), so R = 224, T = 127; 5 pt, w = 5, h = 9, M = 90.
//   frame 239..354 x 109..190; shadow right 354..356 x 113..190, bottom 241..356 x 190..194;
//   row 1 swatch 244..254 x 113..122, name at (259, 113); row 8 swatch 244..254 x 176..185,
//   name at (259, 176).
const TLegendRow LegendRows[] = {
    {"EightAreasAt1000x800",
     1000,
     800,
     8,
     8,
     {783, 70, 960, 187},
     {960, 76, 964, 187},
     {787, 187, 964, 193},
     {791, 77, 807, 88},
     {815, 76},
     {791, 168, 807, 179},
     {815, 167}},
    {"OneAreaAt1000x800",
     1000,
     800,
     1,
     8,
     {783, 70, 873, 96},
     {873, 76, 877, 96},
     {787, 96, 877, 102},
     {791, 77, 807, 88},
     {815, 76},
     {791, 77, 807, 88},
     {815, 76}},
    {"EightAreasAt400x400",
     400,
     400,
     8,
     5,
     {239, 109, 354, 190},
     {354, 113, 356, 190},
     {241, 190, 356, 194},
     {244, 113, 254, 122},
     {259, 113},
     {244, 176, 254, 185},
     {259, 176}},
};

class Legend : public ::testing::TestWithParam<TLegendRow> {};

TEST_P(Legend, FrameShadowSwatchesAndNamesLieWhereWorkedOut) {
    const TLegendRow& row = GetParam();
    pd2c::TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetAreas(static_cast<std::uint8_t>(row.Areas));
    dig.SetSize(row.Width, row.Height);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    platform::TBitmap picture(row.Width, row.Height);
    picture.Canvas().Brush().Color = kPaper;
    picture.Canvas().FillRect({0, 0, row.Width, row.Height});
    pd2c::DrawLegend(picture.Canvas(), m, AreasOf(dig));

    const auto at = [&](int x, int y) { return picture_test::At(picture, x, y); };
    const platform::TColor black = platform::clBlack;
    const platform::TColor white = platform::clWhite;
    const platform::TRect& f = row.Frame;
    EXPECT_EQ(at(f.Left, f.Top), black);
    EXPECT_EQ(at(f.Right - 1, f.Top), black);
    EXPECT_EQ(at(f.Left, f.Bottom - 1), black);
    EXPECT_EQ(at(f.Left - 1, f.Top), kPaper);
    EXPECT_EQ(at(f.Left, f.Top - 1), kPaper);
    EXPECT_EQ(at(f.Left, f.Bottom), kPaper);
    EXPECT_EQ(at(f.Left + 1, f.Top + 1), white);
    for (const platform::TRect& shadow : {row.RightShadow, row.BottomShadow}) {
        EXPECT_EQ(at(shadow.Left, shadow.Top), black);
        EXPECT_EQ(at(shadow.Right - 1, shadow.Bottom - 1), black);
        EXPECT_EQ(at(shadow.Right, shadow.Bottom - 1), kPaper);
    }
    EXPECT_EQ(at(row.BottomShadow.Right - 1, row.BottomShadow.Bottom), kPaper);
    EXPECT_EQ(at(row.RightShadow.Left, row.RightShadow.Top - 1), kPaper);
    EXPECT_EQ(at(row.BottomShadow.Left - 1, row.BottomShadow.Top), kPaper);

    const struct {
        platform::TRect Swatch;
        platform::TPoint Name;
        std::size_t Area;
    } rows[] = {{row.FirstSwatch, row.FirstName, 0},
                {row.LastSwatch, row.LastName, static_cast<std::size_t>(row.Areas - 1)}};
    for (const auto& r : rows) {
        SCOPED_TRACE("area " + std::to_string(r.Area + 1));
        EXPECT_EQ(at(r.Swatch.Left, r.Swatch.Top), black);
        EXPECT_EQ(at(r.Swatch.Right - 1, r.Swatch.Bottom - 1), black);
        EXPECT_EQ(at(r.Swatch.Left - 1, r.Swatch.Top), white);
        EXPECT_EQ(at(r.Swatch.Right, (r.Swatch.Top + r.Swatch.Bottom) / 2), white);
        EXPECT_EQ(at((r.Swatch.Left + r.Swatch.Right) / 2, (r.Swatch.Top + r.Swatch.Bottom) / 2),
                  AreaColor(r.Area));
        EXPECT_TRUE(HoldsAt(picture, r.Name.X, r.Name.Y,
                            WrittenAlone(dig.AreaList()[r.Area].Name, row.FontSize)));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Legend, ::testing::ValuesIn(LegendRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// Areas 2 and 8 are the same field on both sides of mullite: one name, two rows, two colours.
TEST(Legend, AreasWithTheSameNameKeepSeparateRowsAndColours) {
    pd2c::TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetSize(1000, 800);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    ASSERT_EQ(dig.AreaList()[1].Name, dig.AreaList()[7].Name);
    platform::TBitmap picture = picture_test::WhitePicture(1000, 800);
    pd2c::DrawLegend(picture.Canvas(), m, AreasOf(dig));

    const auto [w, h, M] = MeasureLegendFont(dig, 8);
    const int R = dig.PlotLeft() + dig.PlotWidth();
    const int frameTop = dig.PlotTop() - 2 * h;
    const platform::TBitmap name = WrittenAlone(dig.AreaList()[1].Name, 8);
    for (const int i : {2, 8}) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_TRUE(HoldsAt(picture, R + 7 * w, frameTop + platform::Trunc(h * (i - 0.5)), name));
        EXPECT_EQ(picture_test::At(picture, R + 5 * w, frameTop + h * i),
                  AreaColor(static_cast<std::size_t>(i - 1)));
    }
    EXPECT_NE(AreaColor(1), AreaColor(7));
}

}  // namespace
