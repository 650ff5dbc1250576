// The boundary curves of the ternary diagram: each polyline of CurveA/CurveB, taken to full-view
// pixels, is smoothed by a natural cubic spline through its points (eight evaluated points
// between two knots), or drawn straight between its points when the spline refuses them. The
// fill that follows is bounded by exactly these black pixels. While zoomed in, every segment is
// clipped to the zoom window (in full-view pixels) and carried onto the screen's triangle.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numeric/Spl.h"
#include "pd3c/Pd3cLayers.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

constexpr int PointsPerInterval = 8;
// Evaluation abscissas and values, 1-based; 10 knots use numbers 9..80.
constexpr int MaxValues = PointsPerInterval * numeric::SplineMaxKnots;

bool IsFinite(TPixelPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Joins the points of one path by segments; the first point only positions the pen.
class CurvePath {
  public:
    CurvePath(const TTriangleMapping& mapping, platform::TCanvas& canvas)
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
        if (mapping_.Window) {
            if (previous_.X == current.X && previous_.Y == current.Y) {
                return;
            }
            if (const auto clipped = ClipSegment(mapping_, previous_, current)) {
                Line(clipped->From, clipped->To);
            }
            return;
        }
        Line({pd::ClampedPixel(previous_.X), pd::ClampedPixel(previous_.Y)},
             {pd::ClampedPixel(current.X), pd::ClampedPixel(current.Y)});
    }

    void Line(platform::TPoint from, platform::TPoint to) {
        if (from == to) {
            return;
        }
        canvas_.MoveTo(from.X, from.Y);
        canvas_.LineTo(to.X, to.Y);
    }

    const TTriangleMapping& mapping_;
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

void DrawPolyline(const Knots& knots, CurvePath& path) {
    const int n = knots.Count;
    double T[MaxValues + 1] = {};
    double Out[MaxValues + 1] = {};
    for (int k = 2; k <= n; ++k) {
        for (int m = 1; m <= PointsPerInterval; ++m) {
            T[PointsPerInterval * (k - 1) + m] =
                knots.X[k - 1] + (knots.X[k] - knots.X[k - 1]) * m / (PointsPerInterval + 1);
        }
    }
    double X[numeric::SplineMaxKnots + 1];
    double Y[numeric::SplineMaxKnots + 1];
    std::copy(std::begin(knots.X), std::end(knots.X), std::begin(X));
    std::copy(std::begin(knots.Y), std::end(knots.Y), std::begin(Y));
    std::uint8_t err = numeric::SplineOk;
    numeric::CubicSpline(n, X, Y, err, Out, T, PointsPerInterval * n);

    path.MoveTo(knots.At(1));
    if (err != numeric::SplineOk) {
        // Straight between the points. They are not rounded to full-view pixels first: drawing
        // rounds every segment's ends anyway, and while zoomed in a point rounded before the
        // enlargement would end its boundary short of the one it meets, leaving a gap.
        for (int k = 2; k <= n; ++k) {
            path.LineTo(knots.At(k));
        }
        return;
    }
    for (int k = 2; k <= n; ++k) {
        for (int m = 1; m <= PointsPerInterval; ++m) {
            const int i = PointsPerInterval * (k - 1) + m;
            path.LineTo({T[i], Out[i]});
        }
        path.LineTo(knots.At(k));
    }
}

}  // namespace

void DrawCurves(platform::TCanvas& canvas, const TTriangleMapping& mapping, TCurveData curves) {
    canvas.Pen() = platform::TPen{platform::clBlack, mapping.Window ? 2 : 1, platform::pmCopy};
    const std::size_t count = std::min(curves.A.size(), curves.B.size());
    // A single entry is no curve, even when it is a point.
    if (count <= 1) {
        return;
    }
    Knots knots;
    CurvePath path(mapping, canvas);
    // One step past the data, so that the end of the data ends the last polyline.
    for (std::size_t i = 0; i <= count; ++i) {
        if (i < count && curves.A[i] != SeparatorA) {
            if (knots.Count == numeric::SplineMaxKnots) {
                // A polyline longer than the spline takes goes in pieces joined end to start.
                DrawPolyline(knots, path);
                const TPixelPoint joint = knots.At(knots.Count);
                knots.Count = 0;
                knots.Append(joint);
            }
            knots.Append(mapping.FullPoint(curves.A[i], curves.B[i]));
            continue;
        }
        if (knots.Count >= 2) {
            DrawPolyline(knots, path);
        }
        knots.Count = 0;
    }
}

std::optional<TClippedSegment> ClipSegment(const TTriangleMapping& mapping, TPixelPoint p1,
                                           TPixelPoint p2) {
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
    return TClippedSegment{mapping.ZoomedSegmentEnd(*q1), mapping.ZoomedSegmentEnd(*q2)};
}

}  // namespace pd3c
