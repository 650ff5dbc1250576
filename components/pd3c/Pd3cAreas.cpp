// The area fill, the edge bands a zoom reads for it, the temperature points and the legend. All
// take the colour of area i from pd::AreaColors[i] through platform::NearestColor. The fill
// floods 4-connected regions bounded by black: the boundary curves and the triangle's outline
// drawn before it.

#include <algorithm>
#include <cmath>

#include "diagram/Areas.h"
#include "pd3c/Pd3cLayers.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

void FloodFrom(platform::TCanvas& canvas, platform::TPoint seed, platform::TColor color) {
    canvas.Brush() = platform::TBrush{color, platform::bsSolid};
    canvas.FloodFill(seed.X, seed.Y, platform::clBlack);
}

platform::TColor AreaColor(std::size_t i) {
    return platform::NearestColor(pd::AreaColors[i]);
}

// There is a colour for each of the first AreaColors.size() areas; any further ones are left
// out.
std::span<const TTernaryArea> Coloured(std::span<const TTernaryArea> areas) {
    return areas.first(std::min(areas.size(), pd::AreaColors.size()));
}

int UsableCount(const TEdgeBands& bands) {
    return std::min<int>(bands.Count, static_cast<int>(bands.Entries.size()));
}

}  // namespace

void FillAreas(platform::TCanvas& canvas, const TTriangleMapping& mapping,
               std::span<const TTernaryArea> allAreas, const TZoomBands& bands) {
    const std::span<const TTernaryArea> areas = Coloured(allAreas);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TTernaryArea& area = areas[i];
        if (!mapping.Window) {
            FloodFrom(canvas, mapping.FullPixel(area.SeedA, area.SeedB), AreaColor(i));
        } else if (const auto seed = mapping.ZoomedPixel(area.SeedA, area.SeedB, true)) {
            FloodFrom(canvas, *seed, AreaColor(i));
        }
    }
    if (!mapping.Window) {
        return;
    }
    // Areas whose seeds lie outside the zoom window but which reach into it, from the colours
    // found along the window's edges, 3 pixels inside the triangle's edges.
    const TZoomCorners& w = *mapping.Window;
    const TTriangleRect& tri = mapping.Tri;
    const auto rowOf = [&](double b) {
        return pd::ClampedPixel((w.Bmax() - b) / (w.Bmax() - w.Bmin()) * tri.Height) + tri.Top;
    };
    for (int k = 0; k < UsableCount(bands.Bottom); ++k) {
        const TEdgeBand& band = bands.Bottom.Entries[static_cast<std::size_t>(k)];
        const int y = tri.Bottom() - 3;
        const int x =
            pd::ClampedPixel(mapping.LeftEdgeX(y) + (100 - band.A - band.B - w.Cmin()) /
                                                        (w.Cmax() - w.Cmin()) * tri.Width);
        FloodFrom(canvas, {x, y}, band.Color);
    }
    for (int k = 0; k < UsableCount(bands.Left); ++k) {
        const TEdgeBand& band = bands.Left.Entries[static_cast<std::size_t>(k)];
        const int y = rowOf(band.B);
        FloodFrom(canvas, {pd::ClampedPixel(mapping.LeftEdgeX(y)) + 3, y}, band.Color);
    }
    for (int k = 0; k < UsableCount(bands.Right); ++k) {
        const TEdgeBand& band = bands.Right.Entries[static_cast<std::size_t>(k)];
        const int y = rowOf(band.B);
        FloodFrom(canvas,
                  {2 * tri.Left + tri.Width - pd::ClampedPixel(mapping.LeftEdgeX(y)) - 3, y},
                  band.Color);
    }
}

TZoomBands FindEdgeBands(const platform::TBitmap& fullView, const TTriangleMapping& mapping,
                         const pd::TAreaColorKey& areaColors) {
    TZoomBands found;
    if (!mapping.Window) {
        return found;
    }
    const TZoomCorners& w = *mapping.Window;
    const TZoomView& v = mapping.View;
    const TTriangleRect& tri = mapping.Tri;
    const platform::TCanvas& screen = fullView.Canvas();
    const double s = static_cast<double>(Sin60);
    const auto trunc = [](double value) { return platform::Trunc(value); };

    // Each scan reads only pixels that lie inside the window's other two edges. Near a corner a
    // pixel just inside one edge lies beyond the next one, and where a boundary runs through the
    // corner it shows the field on the far side of that boundary: its band, placed just inside
    // the scanned edge, would start a fill in the neighbouring field and give all of it the
    // wrong colour. Such a pixel is passed over like a line's, without ending a run.
    const auto sideOffset = [&](int y) { return (v.BottomY - y) / s / 2; };
    const auto insideLeft = [&](int x, int y) { return x > v.LeftX + sideOffset(y); };
    const auto insideRight = [&](int x, int y) { return x < v.RightX - sideOffset(y); };
    const auto insideBottom = [&](int y) { return y < v.BottomY; };

    const std::size_t room = TEdgeBands{}.Entries.size();
    // The bottom edge, left to right, two pixels above the window's base.
    pd::TEdgeRuns bottom(room, pd::CountsIfAreaColor, areaColors);
    const int bottomRow = trunc(v.BottomY) - 2;
    const double bOnBottom = w.Bmin() + 2 * (w.Bmax() - w.Bmin()) / tri.Height;
    for (int k = 0; k <= trunc(v.RightX - v.LeftX) + 1; ++k) {
        const int x = trunc(k + v.LeftX);
        if (insideLeft(x, bottomRow) && insideRight(x, bottomRow)) {
            bottom.Add(screen.Pixel(x, bottomRow), k);
        }
    }
    // The two sides, bottom to top, just inside the window.
    pd::TEdgeRuns left(room, pd::CountsIfAreaColor, areaColors);
    pd::TEdgeRuns right(room, pd::CountsIfAreaColor, areaColors);
    for (int k = 1; k <= trunc(v.BottomY - v.ApexY); ++k) {
        const int y = trunc(v.BottomY) - k;
        const int xLeft = trunc(k / s / 2 + v.LeftX) + 1;
        if (insideRight(xLeft, y) && insideBottom(y)) {
            left.Add(screen.Pixel(xLeft, y), k);
        }
        const int xRight = trunc(v.RightX - k / s / 2) - 1;
        if (insideLeft(xRight, y) && insideBottom(y)) {
            right.Add(screen.Pixel(xRight, y), k);
        }
    }

    // Each band at the middle of its run.
    const auto bOnSide = [&](int k) { return w.Bmin() + 100.0 * k / tri.Height; };
    for (const pd::TColorRun& run : bottom.Runs()) {
        int length = run.Length;
        length += length % 2 == 0 ? 1 : 0;
        TEdgeBand& band = found.Bottom.Entries[found.Bottom.Count++];
        band = {run.Color, w.Amax() - 100.0 * run.First / tri.Width, bOnBottom};
        band.A -= (length + 2) / 2.0 * 100 / tri.Width;
    }
    for (const pd::TColorRun& run : left.Runs()) {
        TEdgeBand& band = found.Left.Entries[found.Left.Count++];
        band = {run.Color, 0, bOnSide(run.First)};
        band.B += run.Length / 2.0 * 100 / tri.Height;
        band.A = 100 - band.B - w.Cmin() - (w.Cmax() - w.Cmin()) / tri.Width;
    }
    for (const pd::TColorRun& run : right.Runs()) {
        TEdgeBand& band = found.Right.Entries[found.Right.Count++];
        band = {run.Color, 0, bOnSide(run.First)};
        band.B += run.Length / 2.0 * 100 / tri.Height;
        band.A = w.AminAtRight() + (w.Amax() - w.AminAtRight()) / tri.Width;
    }
    return found;
}

void DrawTPoints(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                 std::span<const TTernaryArea> allAreas) {
    const std::span<const TTernaryArea> areas = Coloured(allAreas);
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        canvas.Brush() = platform::TBrush{AreaColor(i), platform::bsSolid};
        const TTernaryArea& area = areas[i];
        const std::size_t count = std::min<std::size_t>(area.TPointCount, area.TPoints.size());
        for (std::size_t t = 0; t < count; ++t) {
            const TTernaryTPoint& point = area.TPoints[t];
            if (!mapping.Window) {
                const platform::TPoint p = mapping.FullPixel(point.A, point.B);
                canvas.Ellipse(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
            } else if (const auto p = mapping.ZoomedPixel(point.A, point.B, false)) {
                canvas.Ellipse(p->X - 3, p->Y - 3, p->X + 3, p->Y + 3);
            }
        }
    }
}

// The legend's box sits right of the triangle, its top two text rows above the apex. With cw
// and ch the width and height of "H", R the x of the bottom-right corner, Y0 = Top - 2 ch, n
// areas and w the widest name, the frame spans R + cw .. R + cw + 5 cw + w across and
// Y0 .. Y0 + ch (n + 1) down; row k has its swatch at R + 2 cw .. R + 4 cw and its name at
// R + 5 cw. Rectangles exclude their right and bottom edges.
void DrawLegend(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                std::span<const TTernaryArea> allAreas) {
    const std::span<const TTernaryArea> areas = Coloured(allAreas);
    const TTriangleRect& tri = mapping.Tri;
    canvas.Font() = pd::DiagramFont(tri.Width, 2, 8);
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    const int cw = canvas.TextWidth("H");
    const int ch = canvas.TextHeight("H");
    const int R = tri.Right();
    const int y0 = tri.Top - 2 * ch;
    const int n = static_cast<int>(areas.size());
    const int widest = pd::WidestName(canvas, areas);
    const int bw = 5 * cw + widest;
    const auto trunc = [](double v) { return platform::Trunc(v); };

    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
    canvas.Rectangle(R + cw, y0, R + cw + bw, y0 + ch * (n + 1));
    canvas.Brush().Color = platform::clBlack;
    canvas.Rectangle(R + cw + bw, y0 + trunc(ch * 0.5), R + trunc(cw * 1.5) + bw,
                     y0 + ch * (n + 1));
    canvas.Rectangle(R + trunc(cw * 1.5), y0 + ch * (n + 1), R + trunc(cw * 1.5) + bw,
                     y0 + trunc(ch * (n + 1.5)));
    for (int k = 1; k <= n; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        canvas.Brush().Color = AreaColor(index);
        canvas.Rectangle(R + 2 * cw, y0 + trunc(ch * (k - 0.45)), R + 4 * cw,
                         y0 + trunc(ch * (k + 0.45)));
        canvas.Brush().Color = platform::clWhite;
        canvas.TextOut(R + 5 * cw, y0 + trunc(ch * (k - 0.5)), areas[index].Name);
    }
}

}  // namespace pd3c
