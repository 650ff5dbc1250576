#pragma once

#include <functional>

#include "numeric/Spl.h"

// Boundary polylines as both controls draw them: each polyline, given vertex by vertex in
// full-view pixels, is smoothed by a natural cubic spline through its vertices, or drawn
// straight between them when the spline refuses them, in pieces of at most the spline's knot
// count that share their joints. Where a segment goes (clipped to a zoom window, rounded to
// pixels) is the control's: it receives every segment whose ends are both finite.

namespace pd {

// A point in full-view pixel coordinates, kept unrounded until drawing.
struct TPixelPoint {
    double X = 0;
    double Y = 0;
};

// Draws one segment of a polyline, given in full-view pixels.
using TSegmentDrawer = std::function<void(TPixelPoint from, TPixelPoint to)>;

class TSplinedPolylines {
  public:
    // Evaluated points between two knots: 1..MaxPointsPerInterval.
    static constexpr int MaxPointsPerInterval = 8;

    TSplinedPolylines(int pointsPerInterval, TSegmentDrawer drawSegment);

    // The next vertex of the polyline being collected.
    void Add(TPixelPoint p);
    // The polyline being collected ends here (a separator, or the end of the data).
    void End();

  private:
    // The knots, 1-based as CubicSpline takes them.
    struct TKnots {
        double X[numeric::SplineMaxKnots + 1] = {};
        double Y[numeric::SplineMaxKnots + 1] = {};
        int Count = 0;

        TPixelPoint At(int i) const { return {X[i], Y[i]}; }
        void Append(TPixelPoint p);
    };

    void DrawPiece();
    void MoveTo(TPixelPoint p) { previous_ = p; }
    void LineTo(TPixelPoint p);

    int pointsPerInterval_;
    TSegmentDrawer drawSegment_;
    TKnots knots_;
    TPixelPoint previous_;
};

}  // namespace pd
