#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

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
                                const pd2c::TZoomEdges& edges) {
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
    const auto add = [](pd2c::TZoomEdgeSamples& list, pd2c::TZoomEdgeSample sample) {
        list.Entries[list.Count++] = sample;
    };
    struct Row {
        std::string name;
        std::function<void(pd2c::TZoomEdges&)> samples;
        platform::TColor liquid;
        platform::TColor mulliteLiquid;
    };
    const platform::TColor white = platform::clWhite;
    const std::vector<Row> rows = {
        {"no samples", [](pd2c::TZoomEdges&) {}, white, white},
        {"top",
         [&](pd2c::TZoomEdges& e) {
             add(e.Top, {AreaColor(0), 15, 0});
         },
         AreaColor(0), white},
        {"bottom",
         [&](pd2c::TZoomEdges& e) {
             add(e.Bottom, {AreaColor(1), 20, 0});
         },
         white, AreaColor(1)},
        {"left",
         [&](pd2c::TZoomEdges& e) {
             add(e.Left, {AreaColor(0), 0, 1750});
         },
         AreaColor(0), white},
        {"right",
         [&](pd2c::TZoomEdges& e) {
             add(e.Right, {AreaColor(1), 0, 1700});
         },
         white, AreaColor(1)},
        {"top and bottom",
         [&](pd2c::TZoomEdges& e) {
             add(e.Top, {AreaColor(0), 15, 0});
             add(e.Bottom, {AreaColor(1), 20, 0});
         },
         AreaColor(0), AreaColor(1)},
        {"count beyond the list's room",
         [&](pd2c::TZoomEdges& e) {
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
        pd2c::TZoomEdges edges;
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
    pd2c::TZoomEdges edges;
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

// With w, h the width and height of "H", M the widest name, R the plot's right edge, T its top
// and N areas (rectangles exclude their right and bottom edges):
//   frame   (R + 3w, T - 2h) .. (R + 8w + M, T + h(N - 1)), so h(N + 1) tall;
//   shadow  right strip from x = R + 8w + M, y = T - 2h + trunc(h/2) to x = R + trunc(3.5w) +
//           5w + M; bottom strip from x = R + trunc(3.5w), y = T + h(N - 1) to the same right
//           and y = T - 2h + trunc(h(N + 1.5));
//   row i   swatch (R + 4w, T - 2h + trunc(h(i - 0.45))) .. (R + 6w, T - 2h + trunc(h(i +
//           0.45))), name at (R + 7w, T - 2h + trunc(h(i - 0.5))).
// The font size is trunc(sqrt(PlotWidth / 3)) - 2, limited to 1..8.
TEST(Legend, FrameShadowSwatchesAndNamesLieWhereTheLayoutPutsThem) {
    struct Row {
        int width;
        int height;
        int areas;
        int plotWidth;
        int fontSize;
    };
    const Row rows[] = {
        {1000, 800, 8, 700, 8}, {1000, 800, 3, 700, 8}, {1000, 800, 1, 700, 8},
        {400, 400, 8, 165, 5},  {330, 300, 8, 115, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + ", " +
                     std::to_string(row.areas) + " areas");
        pd2c::TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetAreas(static_cast<std::uint8_t>(row.areas));
        dig.SetSize(row.width, row.height);
        const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
        ASSERT_EQ(dig.PlotWidth(), row.plotWidth);
        platform::TBitmap picture(row.width, row.height);
        picture.Canvas().Brush().Color = kPaper;
        picture.Canvas().FillRect({0, 0, row.width, row.height});
        pd2c::DrawLegend(picture.Canvas(), m, AreasOf(dig));

        const auto [w, h, M] = MeasureLegendFont(dig, row.fontSize);
        const int N = row.areas;
        const int R = dig.PlotLeft() + dig.PlotWidth();
        const int T = dig.PlotTop();
        const auto trunc = [](double v) { return platform::Trunc(v); };
        const auto at = [&](int x, int y) { return picture_test::At(picture, x, y); };
        const platform::TColor black = platform::clBlack;
        const platform::TColor white = platform::clWhite;

        const int frameLeft = R + 3 * w;
        const int frameTop = T - 2 * h;
        const int frameRight = R + 8 * w + M;
        const int frameBottom = T + h * (N - 1);
        EXPECT_EQ(frameBottom - frameTop, (N + 1) * h);
        EXPECT_EQ(at(frameLeft, frameTop), black);
        EXPECT_EQ(at(frameLeft - 1, frameTop), kPaper);
        EXPECT_EQ(at(frameLeft, frameTop - 1), kPaper);
        EXPECT_EQ(at(frameRight - 1, frameTop), black);
        EXPECT_EQ(at(frameRight, frameTop), kPaper);
        EXPECT_EQ(at(frameLeft, frameBottom - 1), black);
        EXPECT_EQ(at(frameLeft, frameBottom), kPaper);
        EXPECT_EQ(at(frameLeft + 1, frameTop + 1), white);

        const int shadowLeft = R + trunc(3.5 * w);
        const int shadowRight = shadowLeft + 5 * w + M;
        const int shadowTop = frameTop + trunc(h / 2.0);
        const int shadowBottom = frameTop + trunc(h * (N + 1.5));
        EXPECT_EQ(at(frameRight, shadowTop), black);
        EXPECT_EQ(at(frameRight, shadowTop - 1), kPaper);
        EXPECT_EQ(at(shadowRight - 1, shadowTop), black);
        EXPECT_EQ(at(shadowRight, shadowTop), kPaper);
        EXPECT_EQ(at(shadowLeft, frameBottom), black);
        EXPECT_EQ(at(shadowLeft - 1, frameBottom), kPaper);
        EXPECT_EQ(at(shadowRight - 1, shadowBottom - 1), black);
        EXPECT_EQ(at(shadowRight - 1, shadowBottom), kPaper);
        EXPECT_EQ(at(shadowRight, shadowBottom - 1), kPaper);

        for (int i = 1; i <= N; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const int swatchTop = frameTop + trunc(h * (i - 0.45));
            const int swatchBottom = frameTop + trunc(h * (i + 0.45));
            EXPECT_EQ(at(R + 4 * w, swatchTop), black);
            EXPECT_EQ(at(R + 6 * w - 1, swatchBottom - 1), black);
            EXPECT_EQ(at(R + 5 * w, (swatchTop + swatchBottom) / 2),
                      AreaColor(static_cast<std::size_t>(i - 1)));
            EXPECT_EQ(at(R + 6 * w, (swatchTop + swatchBottom) / 2), white);
            EXPECT_TRUE(HoldsAt(
                picture, R + 7 * w, frameTop + trunc(h * (i - 0.5)),
                WrittenAlone(dig.AreaList()[static_cast<std::size_t>(i - 1)].Name, row.fontSize)));
        }
    }
}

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
