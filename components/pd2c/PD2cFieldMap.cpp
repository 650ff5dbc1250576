/*
 * Keeps a private bitmap of the plot outline, the boundary curves and the filled areas, and
 * answers pointer questions from its pixels. Update redraws it only when the mapping, the curves,
 * the area seeds or the edge samples differ from the last drawing. At and FieldBeyond read that
 * bitmap, so they need an Update first. NearestCrossings works without pixels: it intersects a
 * temperature line with the boundary segments arithmetically.
 */
#include "pd2c/PD2cFieldMap.h"

#include <algorithm>
#include <array>

#include "diagram/Areas.h"
#include "platform/Canvas.h"

namespace pd2c {

namespace {

// How far past a boundary's pixels a field is looked for: a line two pixels wide, drawn
// steeply, covers a few pixels of a row.
constexpr int MaxBoundaryWidth = 6;

bool SameRange(const TValueRange& a, const TValueRange& b) {
    return a.Low == b.Low && a.High == b.High;
}

// Exact comparisons, so any change of the plot, the zoom window or a range, even by a rounding,
// redraws the map.
bool SameMapping(const TPlotMapping& a, const TPlotMapping& b) {
    const auto& p = a.Plot;
    const auto& q = b.Plot;
    const bool samePlot =
        p.Left == q.Left && p.Top == q.Top && p.Width == q.Width && p.Height == q.Height;
    const bool sameZoom =
        a.Zoom.has_value() == b.Zoom.has_value() &&
        (!a.Zoom || (a.Zoom->Left == b.Zoom->Left && a.Zoom->Top == b.Zoom->Top &&
                     a.Zoom->Right == b.Zoom->Right && a.Zoom->Bottom == b.Zoom->Bottom));
    return samePlot && sameZoom && SameRange(a.C, b.C) && SameRange(a.T, b.T) &&
           SameRange(a.FullC, b.FullC) && SameRange(a.FullT, b.FullT);
}

// Only what the fill reads of an area.
bool SameSeeds(std::span<const TPhaseArea> a, std::span<const TPhaseArea> b) {
    // With both ends given, lists of different lengths compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TPhaseArea& x, const TPhaseArea& y) {
                          return x.SeedX == y.SeedX && x.SeedY == y.SeedY;
                      });
}

bool SameBands(const TEdgeBands& a, const TEdgeBands& b) {
    // All entries of the array are compared, not only the first Count.
    return a.Count == b.Count && std::equal(a.Entries.begin(), a.Entries.end(), b.Entries.begin(),
                                            [](const TEdgeBand& x, const TEdgeBand& y) {
                                                return x.Color == y.Color && x.C == y.C &&
                                                       x.T == y.T;
                                            });
}

bool SameEdges(const TZoomBands& a, const TZoomBands& b) {
    return SameBands(a.Top, b.Top) && SameBands(a.Bottom, b.Bottom) && SameBands(a.Left, b.Left) &&
           SameBands(a.Right, b.Right);
}

bool SameValues(std::span<const double> a, const std::vector<double>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

TRowCrossings NearestCrossings(std::span<const TBoundarySegment> boundaries, double c, double t) {
    TRowCrossings found;
    for (const TBoundarySegment& s : boundaries) {
        // Skips level segments and those whose ends both lie on one side of t, where the product
        // is positive. An end exactly at t gives zero and is kept.
        if (s.T1 == s.T2 || (t - s.T1) * (t - s.T2) > 0) {
            continue;
        }
        // Straight-line interpolation along the segment. For example, (20, 500)–(40, 700) at t =
        // 600 crosses at 20 + 20 · 100 / 200 = 30.
        const double crossing = s.C1 + (s.C2 - s.C1) * (t - s.T1) / (s.T2 - s.T1);
        // A crossing equal to c passes both tests, so it becomes Left and Right at once.
        if (crossing <= c && (!found.Left || crossing > *found.Left)) {
            found.Left = crossing;
        }
        if (crossing >= c && (!found.Right || crossing < *found.Right)) {
            found.Right = crossing;
        }
    }
    return found;
}

void TFieldMap::Update(const TPlotMapping& mapping, TCurveData curves,
                       std::span<const TPhaseArea> areas, const TZoomBands& edges) {
    // Both spans are cut to the shorter length before they are compared and stored.
    const std::size_t count = std::min(curves.X.size(), curves.Y.size());
    curves = {curves.X.first(count), curves.Y.first(count)};
    if (drawn_ && SameMapping(mapping, mapping_) && SameValues(curves.X, curveX_) &&
        SameValues(curves.Y, curveY_) && SameSeeds(areas, areas_) && SameEdges(edges, edges_)) {
        return;
    }
    mapping_ = mapping;
    curveX_.assign(curves.X.begin(), curves.X.end());
    curveY_.assign(curves.Y.begin(), curves.Y.end());
    areas_.assign(areas.begin(), areas.end());
    edges_ = edges;

    const TPlotRect& plot = mapping.Plot;
    // The bitmap starts at the origin and reaches two pixels past the plot's right and bottom
    // edges, so map pixel (x, y) is the same pixel (x, y) of the plot.
    bitmap_.SetSize(plot.Right() + 2, plot.Bottom() + 2);
    platform::TCanvas& canvas = bitmap_.Canvas();
    pd::StartPicture(canvas, platform::clWhite, false);
    // The order matters. The frame and the curves lay down the black pixels that stop FillAreas'
    // floods.
    DrawPlotFrame(canvas, plot);
    DrawCurves(canvas, mapping, curves);
    FillAreas(canvas, mapping, areas, edges);
    drawn_ = true;
}

int TFieldMap::AreaOfPixel(int x, int y) const {
    const platform::TColor c = bitmap_.Canvas().Pixel(x, y);
    // The key is built from the number of areas stored at the last Update.
    const auto key = pd::MakeAreaColorKey(static_cast<int>(areas_.size()));
    return pd::AreaOfColor(key, c);
}

bool TFieldMap::IsBoundary(int x, int y) const {
    return bitmap_.Canvas().Pixel(x, y) == platform::clBlack;
}

TFieldAt TFieldMap::At(int x, int y) const {
    const TPlotRect& plot = mapping_.Plot;
    // Inside the outline, two pixels wide on the plot's edges.
    x = std::clamp(x, plot.Left + 2, plot.Right() - 2);
    y = std::clamp(y, plot.Top + 2, plot.Bottom() - 2);
    TFieldAt at;
    if (!IsBoundary(x, y)) {
        at.Area = AreaOfPixel(x, y);
        return at;
    }
    const std::array<platform::TPoint, 4> directions = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (const platform::TPoint d : directions) {
        // Walks up to MaxBoundaryWidth pixels away until it leaves the black. If all of them are
        // black, or the walk leaves the plot, this direction adds no field.
        for (int k = 1; k <= MaxBoundaryWidth; ++k) {
            const int px = x + d.X * k;
            const int py = y + d.Y * k;
            if (!plot.Contains(px, py) || !IsBoundary(px, py)) {
                const int area = plot.Contains(px, py) ? AreaOfPixel(px, py) : -1;
                if (area >= 0 &&
                    std::find(at.Between.begin(), at.Between.end(), area) == at.Between.end()) {
                    at.Between.push_back(area);
                }
                break;
            }
        }
    }
    if (at.Between.size() == 1) {
        // A line that ends inside one field separates nothing.
        at.Area = at.Between.front();
        at.Between.clear();
    }
    // Two distinct fields make a boundary. If none was found, Area stays -1.
    at.Boundary = at.Between.size() >= 2;
    return at;
}

int TFieldMap::FieldBeyond(int x, int y, int dx, int own) const {
    // Tries the pixel's own row first, then rows one and two above and below.
    for (const int dy : {0, -1, 1, -2, 2}) {
        if (const int area = FieldBeyondInRow(x, y + dy, dx, own); area >= 0) {
            return area;
        }
    }
    return -1;
}

int TFieldMap::FieldBeyondInRow(int x, int y, int dx, int own) const {
    const TPlotRect& plot = mapping_.Plot;
    y = std::clamp(y, plot.Top + 2, plot.Bottom() - 2);
    // From a little on the own side, as the crossing's pixel may lie on either side of the line.
    for (int k = -2; k <= 2 + 2 * MaxBoundaryWidth; ++k) {
        const int px = x + dx * k;
        // Stops short of the outline, which is two pixels wide at each edge.
        if (px <= plot.Left + 1 || px >= plot.Right() - 1) {
            return -1;
        }
        if (IsBoundary(px, y)) {
            continue;
        }
        // A background pixel gives -1, which differs from `own` and is returned as "none".
        if (const int area = AreaOfPixel(px, y); area != own) {
            return area;
        }
    }
    return -1;
}

}  // namespace pd2c
