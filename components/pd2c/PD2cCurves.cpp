// The boundary curves: each polyline of CurveX/CurveY, taken to full-view pixels, is smoothed by
// a natural cubic spline through its vertices, or drawn as straight segments between its
// vertices when the spline refuses them. The fill that follows is bounded by exactly these black
// pixels, so segments are drawn with MoveTo/LineTo (end pixel left out, so joints are painted
// once). While zoomed in, every segment is clipped to the zoom window (in full-view pixels) and
// carried onto the plot by the zoom mapping.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numeric/Spl.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd2c {

namespace {

// Spline points between two knots, at 1/6 .. 5/6 of the interval's x width.
constexpr int kPointsPerInterval = 5;
// Room for the evaluation abscissas and values, 1-based; 10 knots use 45 of them.
constexpr int kMaxValues = 100;
static_assert(kPointsPerInterval * (numeric::SplineMaxKnots - 1) <= kMaxValues);

bool IsFinite(TPixelPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Joins the points of one path by segments; the first point only moves the pen.
class CurvePath {
  public:
    CurvePath(const TPlotMapping& mapping, platform::TCanvas& canvas)
        : mapping_(mapping), canvas_(canvas) {}

    void MoveTo(TPixelPoint p) { previous_ = p; }

    void LineTo(TPixelPoint p) {
        // A point that is not finite (bad data) would round to a far corner; leave it out.
        if (IsFinite(previous_) && IsFinite(p)) {
            DrawSegment(p);
        }
        previous_ = p;
    }

  private:
    void DrawSegment(TPixelPoint current) {
        if (mapping_.Zoom) {
            if (const auto clipped = ClipSegment(mapping_, previous_, current)) {
                Line(clipped->X1, clipped->Y1, clipped->X2, clipped->Y2);
            }
            return;
        }
        Line(platform::RoundEven(previous_.X), platform::RoundEven(previous_.Y),
             platform::RoundEven(current.X), platform::RoundEven(current.Y));
    }

    void Line(int x1, int y1, int x2, int y2) {
        if (x1 == x2 && y1 == y2) {
            return;
        }
        canvas_.MoveTo(x1, y1);
        canvas_.LineTo(x2, y2);
    }

    const TPlotMapping& mapping_;
    platform::TCanvas& canvas_;
    TPixelPoint previous_;
};

// The knots of the polyline being collected, 1-based as CubicSpline takes them.
struct Knots {
    double X[numeric::SplineMaxKnots + 1] = {};
    double Y[numeric::SplineMaxKnots + 1] = {};
    int Count = 0;

    TPixelPoint At(int i) const { return {X[i], Y[i]}; }
    void Append(TPixelPoint p) {
        ++Count;
        X[Count] = p.X;
        Y[Count] = p.Y;
    }
};

void DrawPolyline(Knots& knots, CurvePath& path) {
    const int n = knots.Count;
    double T[kMaxValues + 1] = {};
    double Out[kMaxValues + 1] = {};
    int m = 0;
    for (int k = 2; k <= n; ++k) {
        for (int j = 1; j <= kPointsPerInterval; ++j) {
            ++m;
            T[m] = knots.X[k - 1] + (knots.X[k] - knots.X[k - 1]) * j / (kPointsPerInterval + 1);
        }
    }

    std::uint8_t err = numeric::SplineOk;
    numeric::CubicSpline(n, knots.X, knots.Y, err, Out, T, m);

    if (err != numeric::SplineOk) {
        // Straight between the vertices. They are not rounded to full-view pixels here: drawing
        // rounds every segment's ends anyway, and while zoomed in a vertex rounded before the
        // magnification would end its boundary short of the one it meets, leaving a gap.
        path.MoveTo(knots.At(1));
        for (int k = 2; k <= n; ++k) {
            path.LineTo(knots.At(k));
        }
        return;
    }
    path.MoveTo(knots.At(1));
    int value = 0;
    for (int k = 2; k <= n; ++k) {
        for (int j = 1; j <= kPointsPerInterval; ++j) {
            ++value;
            path.LineTo({T[value], Out[value]});
        }
        path.LineTo(knots.At(k));
    }
}

}  // namespace

void DrawCurves(platform::TCanvas& canvas, const TPlotMapping& mapping, TCurveData curves) {
    canvas.Pen().Color = platform::clBlack;
    canvas.Pen().Width = mapping.Zoom ? 2 : 1;
    canvas.Pen().Mode = platform::pmCopy;

    const std::size_t count = std::min(curves.X.size(), curves.Y.size());
    Knots knots;
    CurvePath path(mapping, canvas);
    // One step past the data, so that the end of the data ends the last polyline.
    for (std::size_t i = 0; i <= count; ++i) {
        if (i < count && curves.X[i] != SeparatorX) {
            if (knots.Count == numeric::SplineMaxKnots) {
                // A polyline longer than the spline takes goes in pieces joined end to start,
                // each smoothed on its own.
                DrawPolyline(knots, path);
                const TPixelPoint joint = knots.At(knots.Count);
                knots.Count = 0;
                knots.Append(joint);
            }
            knots.Append({mapping.FullX(curves.X[i]), mapping.FullY(curves.Y[i])});
            continue;
        }
        if (knots.Count >= 2) {
            DrawPolyline(knots, path);
        }
        knots.Count = 0;
    }
}

std::optional<TClippedSegment> ClipSegment(const TPlotMapping& mapping, TPixelPoint previous,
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
    return TClippedSegment{mapping.ZoomX(start->X), mapping.ZoomY(start->Y), mapping.ZoomX(end->X),
                           mapping.ZoomY(end->Y)};
}

}  // namespace pd2c
