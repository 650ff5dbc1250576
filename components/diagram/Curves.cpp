#include "diagram/Curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace pd {

namespace {

// Room for the evaluation abscissas and values, 1-based.
constexpr int MaxValues = TSplinedPolylines::MaxPointsPerInterval * (numeric::SplineMaxKnots - 1);

bool IsFinite(TPixelPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

}  // namespace

void TSplinedPolylines::TKnots::Append(TPixelPoint p) {
    ++Count;
    X[Count] = p.X;
    Y[Count] = p.Y;
}

TSplinedPolylines::TSplinedPolylines(int pointsPerInterval, TSegmentDrawer drawSegment)
    : pointsPerInterval_(std::clamp(pointsPerInterval, 1, MaxPointsPerInterval)),
      drawSegment_(std::move(drawSegment)) {}

void TSplinedPolylines::Add(TPixelPoint p) {
    if (knots_.Count == numeric::SplineMaxKnots) {
        // A polyline longer than the spline takes goes in pieces joined end to start, each
        // smoothed on its own.
        DrawPiece();
        const TPixelPoint joint = knots_.At(knots_.Count);
        knots_.Count = 0;
        knots_.Append(joint);
    }
    knots_.Append(p);
}

void TSplinedPolylines::End() {
    if (knots_.Count >= 2) {
        DrawPiece();
    }
    knots_.Count = 0;
}

void TSplinedPolylines::LineTo(TPixelPoint p) {
    // A point that is not finite (bad data) would round to a far corner; leave it out.
    if (IsFinite(previous_) && IsFinite(p)) {
        drawSegment_(previous_, p);
    }
    previous_ = p;
}

void TSplinedPolylines::DrawPiece() {
    const int n = knots_.Count;
    const int per = pointsPerInterval_;
    double T[MaxValues + 1] = {};
    double Out[MaxValues + 1] = {};
    int m = 0;
    for (int k = 2; k <= n; ++k) {
        for (int j = 1; j <= per; ++j) {
            ++m;
            T[m] = knots_.X[k - 1] + (knots_.X[k] - knots_.X[k - 1]) * j / (per + 1);
        }
    }
    std::uint8_t err = numeric::SplineOk;
    numeric::CubicSpline(n, knots_.X, knots_.Y, err, Out, T, m);

    MoveTo(knots_.At(1));
    if (err != numeric::SplineOk) {
        // Straight between the vertices. They are not rounded to full-view pixels here: drawing
        // rounds every segment's ends anyway, and while zoomed in a vertex rounded before the
        // magnification would end its boundary short of the one it meets, leaving a gap.
        for (int k = 2; k <= n; ++k) {
            LineTo(knots_.At(k));
        }
        return;
    }
    int value = 0;
    for (int k = 2; k <= n; ++k) {
        for (int j = 1; j <= per; ++j) {
            ++value;
            LineTo({T[value], Out[value]});
        }
        LineTo(knots_.At(k));
    }
}

}  // namespace pd
