// The boundary curves of the ternary diagram: each polyline of CurveA/CurveB, taken to full-view
// pixels, is smoothed by a natural cubic spline through its points (eight evaluated points
// between two knots), or drawn straight between its points when the spline refuses them. The
// fill that follows is bounded by exactly these black pixels. While zoomed in, every segment is
// clipped to the zoom window (in full-view pixels) and carried onto the screen's triangle.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "diagram/Curves.h"
#include "pd3c/Pd3cLayers.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

constexpr int PointsPerInterval = 8;

std::optional<std::pair<TPixelPoint, TPixelPoint>> ClipToWindow(const TTriangleMapping& mapping,
                                                                TPixelPoint p1, TPixelPoint p2);

}  // namespace

void DrawCurves(platform::TCanvas& canvas, const TTriangleMapping& mapping, TCurveData curves) {
    canvas.Pen() = platform::TPen{platform::clBlack, mapping.Window ? 2 : 1, platform::pmCopy};
    TraceCurves(mapping, curves, [&](TPixelPoint from, TPixelPoint to) {
        DrawFullViewSegment(canvas, mapping, from, to);
    });
}

void TraceCurves(const TTriangleMapping& mapping, TCurveData curves,
                 const pd::TSegmentDrawer& segment) {
    const std::size_t count = std::min(curves.A.size(), curves.B.size());
    // A single entry is no curve, even when it is a point.
    if (count <= 1) {
        return;
    }
    pd::TSplinedPolylines polylines(PointsPerInterval, segment);
    for (std::size_t i = 0; i < count; ++i) {
        if (curves.A[i] == SeparatorA) {
            polylines.End();
        } else {
            polylines.Add(mapping.FullPoint(curves.A[i], curves.B[i]));
        }
    }
    polylines.End();
}

void DrawFullViewSegment(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                         TPixelPoint from, TPixelPoint to) {
    // Unrounded, so that a canvas of a finer device scale traces the curve on its own pixels.
    if (const auto segment = ViewSegment(mapping, from, to)) {
        canvas.MoveTo(segment->From.X, segment->From.Y);
        canvas.LineTo(segment->To.X, segment->To.Y);
    }
}

std::optional<TViewSegment> ViewSegment(const TTriangleMapping& mapping, TPixelPoint from,
                                        TPixelPoint to) {
    if (!mapping.Window) {
        return TViewSegment{from, to};
    }
    if (from.X == to.X && from.Y == to.Y) {
        return std::nullopt;
    }
    const auto clipped = ClipToWindow(mapping, from, to);
    if (!clipped) {
        return std::nullopt;
    }
    return TViewSegment{mapping.ZoomedSegmentEndUnrounded(clipped->first),
                        mapping.ZoomedSegmentEndUnrounded(clipped->second)};
}

namespace {

// The part of the full-view segment inside the zoom window, in full-view pixels.
std::optional<std::pair<TPixelPoint, TPixelPoint>> ClipToWindow(const TTriangleMapping& mapping,
                                                                TPixelPoint p1, TPixelPoint p2) {
    if (!mapping.Window) {
        return std::nullopt;
    }
    const TZoomView& view = mapping.View;
    const bool vertical = p1.X == p2.X;
    const bool horizontal = !vertical && p1.Y == p2.Y;
    // The segment's line y = m x + k; a vertical one is marked by m = 1, k = x1.
    double m = 0;
    double k = p1.Y;
    if (!vertical && !horizontal) {
        m = (p2.Y - p1.Y) / (p2.X - p1.X);
        k = p2.Y - m * p2.X;
    } else if (vertical) {
        m = 1;
        k = p1.X;
    }

    struct Edge {
        TEdgeLine Line;
        double FromX;
        double ToX;
        bool Bottom;
    };
    // The order decides which crossings become the ends.
    const Edge edges[] = {{view.LeftEdge, view.LeftX, view.ApexX, false},
                          {view.RightEdge, view.ApexX, view.RightX, false},
                          {view.BottomEdge, view.LeftX, view.RightX, true}};
    std::optional<TPixelPoint> q1;
    std::optional<TPixelPoint> q2;
    for (const Edge& edge : edges) {
        TPixelPoint crossing;
        if (vertical) {
            crossing = {p1.X,
                        edge.Bottom ? view.BottomY : edge.Line.Slope * p1.X + edge.Line.Intercept};
        } else {
            if (edge.Line.Slope == m) {
                continue;  // parallel
            }
            crossing.X = (k - edge.Line.Intercept) / (edge.Line.Slope - m);
            crossing.Y = m * crossing.X + k;
        }
        const bool onEdge = edge.FromX <= crossing.X && crossing.X <= edge.ToX;
        const bool inSegmentBox =
            std::min(p1.X, p2.X) <= crossing.X && crossing.X <= std::max(p1.X, p2.X) &&
            std::min(p1.Y, p2.Y) <= crossing.Y && crossing.Y <= std::max(p1.Y, p2.Y);
        if (!onEdge || !inSegmentBox) {
            continue;
        }
        if (!q1) {
            q1 = crossing;
        } else if (!q2) {
            q2 = crossing;
        }
    }

    const auto inside = [&](TPixelPoint p, double bottom) {
        const double left = view.LeftX + (view.BottomY - p.Y) / static_cast<double>(Sin60) / 2;
        const double right = view.LeftX + view.RightX - left;
        return left < p.X && p.X < right && view.ApexY < p.Y && p.Y < bottom;
    };
    if (!q1) {
        if (inside(p1, view.BottomY + 1)) {
            q1 = p1;
        }
        if (inside(p2, view.BottomY + 1)) {
            q2 = p2;
        }
    } else if (!q2) {
        if (inside(p1, view.BottomY)) {
            q2 = p1;
        } else if (inside(p2, view.BottomY)) {
            q2 = p2;
        }
    }
    if (!q1 || !q2) {
        return std::nullopt;
    }
    return std::pair{*q1, *q2};
}

}  // namespace

std::optional<TClippedSegment> ClipSegment(const TTriangleMapping& mapping, TPixelPoint p1,
                                           TPixelPoint p2) {
    const auto clipped = ClipToWindow(mapping, p1, p2);
    if (!clipped) {
        return std::nullopt;
    }
    return TClippedSegment{mapping.ZoomedSegmentEnd(clipped->first),
                           mapping.ZoomedSegmentEnd(clipped->second)};
}

}  // namespace pd3c
