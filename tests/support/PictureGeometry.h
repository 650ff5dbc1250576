#pragma once

// Distances on a picture, for the tests that compare followed lines with drawn ones.

#include <algorithm>
#include <cmath>

#include "edit/Calibration.h"

namespace pd_test {

inline double DistanceToSegment(pdedit::TPicturePoint p, pdedit::TPicturePoint a,
                                pdedit::TPicturePoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double square = dx * dx + dy * dy;
    const double t =
        square > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / square, 0.0, 1.0) : 0.0;
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

}  // namespace pd_test
