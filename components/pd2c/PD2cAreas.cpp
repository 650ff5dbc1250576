// The area fill and the legend. Both take the colour of area i from pd::AreaColors[i] through
// platform::NearestColor, the same way pointer tracking recognises an area by its pixel colour.
// The fill floods 4-connected regions bounded by black, i.e. by the boundary curves and the plot
// outline drawn before it.

#include <algorithm>
#include <array>

#include "diagram/Areas.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

void FloodFrom(platform::TCanvas& canvas, int x, int y, platform::TColor color) {
    canvas.Brush().Color = color;
    canvas.Brush().Style = platform::bsSolid;
    canvas.FloodFill(x, y, platform::clBlack);
}

// Entries of a sample list that may be read, whatever its count claims.
int UsableCount(const TEdgeBands& samples) {
    return std::min<int>(samples.Count, static_cast<int>(samples.Entries.size()));
}

// There is a colour for each of the first AreaColors.size() areas; any further ones are left
// out.
std::span<const TPhaseArea> Coloured(std::span<const TPhaseArea> areas) {
    return areas.first(std::min(areas.size(), pd::AreaColors.size()));
}

}  // namespace

void DrawPlotFrame(platform::TCanvas& canvas, const TPlotRect& plot) {
    const std::array<platform::TPoint, 4> corners = {{{plot.Left, plot.Top},
                                                      {plot.Right(), plot.Top},
                                                      {plot.Right(), plot.Bottom()},
                                                      {plot.Left, plot.Bottom()}}};
    canvas.Polygon(corners);
}

void FillAreas(platform::TCanvas& canvas, const TPlotMapping& mapping,
               std::span<const TPhaseArea> allAreas, const TZoomBands& edges) {
    const std::span<const TPhaseArea> areas = Coloured(allAreas);
    const TValueRange& c = mapping.C;
    const TValueRange& t = mapping.T;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TPhaseArea& area = areas[i];
        // Strict tests: a seed on a limit leaves its area unfilled.
        if (c.Low < area.SeedX && area.SeedX < c.High && t.Low < area.SeedY &&
            area.SeedY < t.High) {
            FloodFrom(canvas, mapping.X(area.SeedX), mapping.Y(area.SeedY),
                      platform::NearestColor(pd::AreaColors[i]));
        }
    }

    if (!mapping.Zoom) {
        return;
    }
    // Areas whose seeds lie outside the zoom window but which reach into it, from the colours
    // found along the window's edges; just inside the plot's edges, clear of the 2-pixel outline.
    const TPlotRect& plot = mapping.Plot;
    const auto floodFromEach = [&](const TEdgeBands& list, auto seedOf) {
        for (int k = 0; k < UsableCount(list); ++k) {
            const TEdgeBand& sample = list.Entries[static_cast<std::size_t>(k)];
            const platform::TPoint seed = seedOf(sample);
            FloodFrom(canvas, seed.X, seed.Y, sample.Color);
        }
    };
    using Sample = const TEdgeBand&;
    floodFromEach(edges.Top, [&](Sample s) {
        return platform::TPoint{mapping.X(s.C), plot.Top + 3};
    });
    floodFromEach(edges.Bottom, [&](Sample s) {
        return platform::TPoint{mapping.X(s.C), plot.Bottom() - 3};
    });
    floodFromEach(edges.Left, [&](Sample s) {
        return platform::TPoint{plot.Left + 3, mapping.Y(s.T)};
    });
    floodFromEach(edges.Right, [&](Sample s) {
        return platform::TPoint{plot.Right() - 3, mapping.Y(s.T)};
    });
}

// The legend's box sits right of the plot, its top 2 text heights above the plot's top. With
// w and h the width and height of "H", R the plot's right edge, T its top and N the number of
// areas: the frame spans R + 3w .. R + 8w + M across (M the widest name) and h(N + 1) down;
// row i has its swatch at R + 4w .. R + 6w and its name at R + 7w, centred on T - 2h + h*i.
// Rectangles exclude their right and bottom edges.
void DrawLegend(platform::TCanvas& canvas, const TPlotMapping& mapping,
                std::span<const TPhaseArea> allAreas) {
    const std::span<const TPhaseArea> areas = Coloured(allAreas);
    const int R = mapping.Plot.Right();
    const int T = mapping.Plot.Top;
    const int N = static_cast<int>(areas.size());

    canvas.Font() = pd::DiagramFont(mapping.Plot.Width, 2, 8);
    canvas.Pen().Color = platform::clBlack;
    canvas.Pen().Width = 1;
    canvas.Pen().Mode = platform::pmCopy;
    canvas.Brush().Color = platform::clWhite;
    canvas.Brush().Style = platform::bsSolid;

    const int w = canvas.TextWidth("H");
    const int h = canvas.TextHeight("H");
    const int M = pd::WidestName(canvas, areas);
    const auto trunc = [](double v) { return platform::Trunc(v); };
    const int shadowLeft = R + trunc(3.5 * w);
    const int shadowRight = shadowLeft + 5 * w + M;
    const int frameBottom = T + h * (N - 1);

    canvas.Rectangle(R + 3 * w, T - 2 * h, R + 8 * w + M, frameBottom);

    canvas.Brush().Color = platform::clBlack;
    canvas.Rectangle(R + 8 * w + M, T - 2 * h + trunc(h / 2.0), shadowRight, frameBottom);
    canvas.Rectangle(shadowLeft, frameBottom, shadowRight, T - 2 * h + trunc(h * (N + 1.5)));

    for (int i = 1; i <= N; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        canvas.Brush().Color = platform::NearestColor(pd::AreaColors[index]);
        canvas.Rectangle(R + 4 * w, T - 2 * h + trunc(h * (i - 0.45)), R + 6 * w,
                         T - 2 * h + trunc(h * (i + 0.45)));
        canvas.Brush().Color = platform::clWhite;
        canvas.TextOut(R + 7 * w, T - 2 * h + trunc(h * (i - 0.5)), areas[index].Name);
    }
}

}  // namespace pd2c
