// The area fill and the legend. Both take the colour of area i from pd::AreaColors[i] through
// platform::NearestColor, the same way pointer tracking recognises an area by its pixel colour.
// The fill floods 4-connected regions bounded by black, i.e. by the boundary curves and the plot
// outline drawn before it.

#include <algorithm>

#include "pd2c/AreaColors.h"
#include "pd2c/PD2cDig.h"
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
int UsableCount(const TZoomEdgeSamples& samples) {
    return std::min<int>(samples.Count, static_cast<int>(samples.Entries.size()));
}

}  // namespace

void TPD2cDig::FillAreas(platform::TBitmap& bitmap) {
    platform::TCanvas& canvas = bitmap.Canvas();
    for (int i = 0; i < Areas(); ++i) {
        const TPhaseArea& area = AreaList()[static_cast<std::size_t>(i)];
        // Strict tests: a seed on a limit leaves its area unfilled.
        if (LowCLimit() < area.SeedX && area.SeedX < HighCLimit() && LowTLimit() < area.SeedY &&
            area.SeedY < HighTLimit()) {
            FloodFrom(canvas, CurrentViewX(area.SeedX), CurrentViewY(area.SeedY),
                      platform::NearestColor(pd::AreaColors[static_cast<std::size_t>(i)]));
        }
    }

    if (!(AllowZoom() && Zoomed())) {
        return;
    }
    // Areas whose seeds lie outside the zoom window but which reach into it, from the colours
    // found along the window's edges; just inside the plot's edges, clear of the 2-pixel outline.
    const int plotRight = PlotLeft() + PlotWidth();
    const int plotBottom = PlotTop() + PlotHeight();
    for (int k = 0; k < UsableCount(topSamples_); ++k) {
        const TZoomEdgeSample& s = topSamples_.Entries[static_cast<std::size_t>(k)];
        FloodFrom(canvas, CurrentViewX(s.C), PlotTop() + 3, s.Color);
    }
    for (int k = 0; k < UsableCount(bottomSamples_); ++k) {
        const TZoomEdgeSample& s = bottomSamples_.Entries[static_cast<std::size_t>(k)];
        FloodFrom(canvas, CurrentViewX(s.C), plotBottom - 3, s.Color);
    }
    for (int k = 0; k < UsableCount(leftSamples_); ++k) {
        const TZoomEdgeSample& s = leftSamples_.Entries[static_cast<std::size_t>(k)];
        FloodFrom(canvas, PlotLeft() + 3, CurrentViewY(s.T), s.Color);
    }
    for (int k = 0; k < UsableCount(rightSamples_); ++k) {
        const TZoomEdgeSample& s = rightSamples_.Entries[static_cast<std::size_t>(k)];
        FloodFrom(canvas, plotRight - 3, CurrentViewY(s.T), s.Color);
    }
}

// The legend's box sits right of the plot, its top 2 text heights above the plot's top. With
// w and h the width and height of "H", R the plot's right edge, T its top and N the number of
// areas: the frame spans R + 3w .. R + 8w + M across (M the widest name) and h(N + 1) down;
// row i has its swatch at R + 4w .. R + 6w and its name at R + 7w, centred on T - 2h + h*i.
// Rectangles exclude their right and bottom edges.
void TPD2cDig::DrawLegend(platform::TBitmap& bitmap) {
    platform::TCanvas& canvas = bitmap.Canvas();
    const int R = PlotLeft() + PlotWidth();
    const int T = PlotTop();
    const int N = Areas();

    canvas.Font() = DiagramFont(2, 8);
    canvas.Pen().Color = platform::clBlack;
    canvas.Pen().Width = 1;
    canvas.Pen().Mode = platform::pmCopy;
    canvas.Brush().Color = platform::clWhite;
    canvas.Brush().Style = platform::bsSolid;

    const int w = canvas.TextWidth("H");
    const int h = canvas.TextHeight("H");
    int M = 0;
    for (int i = 0; i < N; ++i) {
        M = std::max(M, canvas.TextWidth(AreaList()[static_cast<std::size_t>(i)].Name));
    }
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
        canvas.TextOut(R + 7 * w, T - 2 * h + trunc(h * (i - 0.5)), AreaList()[index].Name);
    }
}

}  // namespace pd2c
