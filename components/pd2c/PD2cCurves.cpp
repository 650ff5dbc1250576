// The boundary curves: each polyline of CurveX/CurveY, taken to full-view pixels, is smoothed by
// a natural cubic spline through its vertices, or drawn as straight segments between its
// vertices when the spline refuses them. The fill that follows is bounded by exactly these black
// pixels, so segments are drawn with MoveTo/LineTo (end pixel left out, so joints are painted
// once). While zoomed in, every segment is clipped to the zoom window (in full-view pixels) and
// carried onto the plot by the zoom mapping.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "diagram/Curves.h"
#include "pd2c/PD2cFieldMap.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// Spline points between two knots, at 1/6 .. 5/6 of the interval's x width.
constexpr int PointsPerInterval = 5;

std::optional<std::pair<TPixelPoint, TPixelPoint>> ClipToWindow(const TPlotMapping& mapping,
                                                                TPixelPoint previous,
                                                                TPixelPoint current);

// Runs every polyline of `curves`, each vertex taken through `place`, through the splines, and
// hands each evaluated segment to `segment`.
template <class Place>
void TraceCurves(TCurveData curves, Place place, pd::TSegmentDrawer segment) {
    const std::size_t count = std::min(curves.X.size(), curves.Y.size());
    pd::TSplinedPolylines polylines(PointsPerInterval, std::move(segment));
    for (std::size_t i = 0; i < count; ++i) {
        if (curves.X[i] == SeparatorX) {
            polylines.End();
        } else {
            polylines.Add(place(curves.X[i], curves.Y[i]));
        }
    }
    polylines.End();
}

}  // namespace

void DrawCurves(platform::TCanvas& canvas, const TPlotMapping& mapping, TCurveData curves) {
    canvas.Pen().Color = platform::clBlack;
    canvas.Pen().Width = mapping.Zoom ? 2 : 1;
    canvas.Pen().Mode = platform::pmCopy;

    const auto toFullView = [&](double c, double t) {
        return TPixelPoint{mapping.FullX(c), mapping.FullY(t)};
    };
    TraceCurves(curves, toFullView, [&](TPixelPoint from, TPixelPoint to) {
        if (mapping.Zoom) {
            // Unrounded too: the zoomed view's positions round (at scale 1) to ClipSegment's.
            if (const auto clipped = ClipToWindow(mapping, from, to)) {
                const auto [start, end] = *clipped;
                canvas.MoveTo(mapping.ZoomXUnrounded(start.X), mapping.ZoomYUnrounded(start.Y));
                canvas.LineTo(mapping.ZoomXUnrounded(end.X), mapping.ZoomYUnrounded(end.Y));
            }
            return;
        }
        // Unrounded, so that a canvas of a finer device scale traces the curve on its own pixels.
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
    });
}

std::vector<TBoundarySegment> BoundarySegments(TCurveData curves) {
    // The full view's pixels are an affine image of the diagram's values with x growing with the
    // composition, and a natural spline and its evaluation points follow such a map exactly:
    // tracing the values themselves gives the drawn curves, undistorted by any rounding.
    std::vector<TBoundarySegment> segments;
    const auto asIs = [](double c, double t) { return TPixelPoint{c, t}; };
    TraceCurves(curves, asIs, [&](TPixelPoint from, TPixelPoint to) {
        segments.push_back({from.X, from.Y, to.X, to.Y});
    });
    return segments;
}

namespace {

// The part of the segment inside the zoom window, in full-view pixels.
std::optional<std::pair<TPixelPoint, TPixelPoint>> ClipToWindow(const TPlotMapping& mapping,
                                                                TPixelPoint previous,
                                                                TPixelPoint current) {
    if (!mapping.Zoom) {
        return std::nullopt;
    }
    const double left = mapping.Zoom->Left;
    const double top = mapping.Zoom->Top;
    const double right = mapping.Zoom->Right;
    const double bottom = mapping.Zoom->Bottom;
    const TPixelPoint p1 = previous;
    const TPixelPoint p2 = current;

    const bool vertical = p1.X == p2.X;
    const bool horizontal = !vertical && p1.Y == p2.Y;
    const double slope = vertical ? 0 : (p2.Y - p1.Y) / (p2.X - p1.X);
    const double intercept = p2.Y - slope * p2.X;

    struct Edge {
        bool Horizontal;
        double At;
    };
    // The order decides which crossings become start and end.
    const Edge edges[] = {{true, top}, {false, right}, {true, bottom}, {false, left}};

    std::optional<TPixelPoint> start;
    std::optional<TPixelPoint> end;
    for (const Edge& edge : edges) {
        if ((edge.Horizontal && horizontal) || (!edge.Horizontal && vertical)) {
            continue;
        }
        TPixelPoint candidate;
        bool onEdge = false;
        if (edge.Horizontal) {
            candidate = {vertical ? p1.X : (edge.At - intercept) / slope, edge.At};
            onEdge = left - 1 <= candidate.X && candidate.X <= right + 1;
        } else {
            candidate = {edge.At, horizontal ? p1.Y : slope * edge.At + intercept};
            onEdge = top - 1 <= candidate.Y && candidate.Y <= bottom + 1;
        }
        const bool inSegmentBox =
            std::min(p1.X, p2.X) <= candidate.X && candidate.X <= std::max(p1.X, p2.X) &&
            std::min(p1.Y, p2.Y) <= candidate.Y && candidate.Y <= std::max(p1.Y, p2.Y);
        if (!onEdge || !inSegmentBox) {
            continue;
        }
        if (!start) {
            start = candidate;
        } else {
            end = candidate;
            break;
        }
    }

    if (!start) {
        const auto nearWindow = [&](TPixelPoint p) {
            return left - 1 < p.X && p.X < right + 1 && top - 1 < p.Y && p.Y < bottom + 1;
        };
        if (nearWindow(p1)) {
            start = p1;
        }
        if (nearWindow(p2)) {
            end = p2;
        }
    } else if (!end) {
        const auto strictlyInside = [&](TPixelPoint p) {
            return left < p.X && p.X < right && top < p.Y && p.Y < bottom;
        };
        if (strictlyInside(p1)) {
            end = p1;
        } else if (strictlyInside(p2)) {
            end = p2;
        }
    }

    if (!start || !end) {
        return std::nullopt;
    }
    return std::pair{*start, *end};
}

}  // namespace

std::optional<TClippedSegment> ClipSegment(const TPlotMapping& mapping, TPixelPoint previous,
                                           TPixelPoint current) {
    const auto clipped = ClipToWindow(mapping, previous, current);
    if (!clipped) {
        return std::nullopt;
    }
    const auto [start, end] = *clipped;
    return TClippedSegment{mapping.ZoomX(start.X), mapping.ZoomY(start.Y), mapping.ZoomX(end.X),
                           mapping.ZoomY(end.Y)};
}

}  // namespace pd2c
