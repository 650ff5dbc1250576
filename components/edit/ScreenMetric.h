#pragma once

#include <algorithm>
#include <cmath>

#include "edit/EditDocument.h"
#include "edit/Edits.h"

// Distances as the screen shows them, for binary and ternary diagrams alike. Internal to
// pd_edit.

namespace pdedit::detail {

// How places lie on the screen: a difference of places is taken linearly to screen pixels,
// x = (dC XofC + dT XofT) / CPerPixel and y = dT YofT / TPerPixel. A binary plot scales each
// axis on its own; a ternary triangle (A in C, B in T) is equilateral, C growing to the right
// and B upwards, one percent of its side per CPerPixel pixels either way.
struct TMetric {
    TPixelScale Scale;
    double XofC = 1;
    double XofT = 0;
    double YofT = 1;

    double X(TDataPoint from, TDataPoint to) const {
        return ((to.C - from.C) * XofC + (to.T - from.T) * XofT) / Scale.CPerPixel;
    }
    double Y(TDataPoint from, TDataPoint to) const {
        return (to.T - from.T) * YofT / Scale.TPerPixel;
    }
    // Distance in screen pixels.
    double Pixels(TDataPoint a, TDataPoint b) const { return std::hypot(X(b, a), Y(b, a)); }

    // The point of segment [a, b] nearest to p, nearest as the screen shows it.
    TDataPoint NearestOnSegment(TDataPoint p, TDataPoint a, TDataPoint b) const {
        const double dx = X(a, b);
        const double dy = Y(a, b);
        const double length2 = dx * dx + dy * dy;
        if (length2 == 0) {
            return a;
        }
        const double px = X(a, p);
        const double py = Y(a, p);
        const double s = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
        return {.C = a.C + s * (b.C - a.C), .T = a.T + s * (b.T - a.T)};
    }
};

inline TMetric BinaryMetric(TPixelScale scale) {
    return {.Scale = scale};
}

// sin 60 degrees, the height of the equilateral triangle over its side.
inline constexpr double Sin60 = 0.8660254037844386;

inline TMetric TernaryMetric(TPixelScale scale) {
    // C = 100 - A - B grows to the right, B upwards: x = dC + dB / 2 = -dA - dB / 2.
    return {.Scale = {.CPerPixel = scale.CPerPixel, .TPerPixel = scale.CPerPixel},
            .XofC = -1,
            .XofT = -0.5,
            .YofT = Sin60};
}

}  // namespace pdedit::detail
