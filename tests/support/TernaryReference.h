#pragma once

// Plain references for the ternary control's temperatures and isotherm scan: each temperature
// worked out from scratch, as the design describes it, and the picture an isotherm computation
// scans, rebuilt from the layers.

#include <array>
#include <optional>
#include <span>

#include "numeric/Altitude.h"
#include "numeric/Polynoms.h"
#include "pd3c/Pd3cdig.h"

namespace pd3c_test {

inline double PercentAsFraction(double percent) {
    return static_cast<double>(static_cast<long double>(percent) / 100);
}

// The quadratic surface fitted anew for this one composition; none for fewer than six points,
// more than ten or a refused fit.
inline std::optional<double> FitPerCall(const pd3c::TTernaryArea& area, double a, double b) {
    const int n = area.TPointCount;
    if (n < 6 || n > numeric::PolyMaxPoints) {
        return std::nullopt;
    }
    numeric::TPolyVector x;
    numeric::TPolyVector y;
    numeric::TPolyVector z;
    for (int i = 0; i < n; ++i) {
        const pd3c::TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
        x.Values[i] = PercentAsFraction(p.A);
        y.Values[i] = PercentAsFraction(p.B);
        z.Values[i] = p.T;
    }
    x.ColHigh = y.ColHigh = z.ColHigh = n - 1;
    numeric::TPolyMatrix coef;
    numeric::PolyFit(x, y, z, n, 5, coef);
    if (coef.Err != numeric::PolyOk) {
        return std::nullopt;
    }
    return numeric::PolyValue(coef, PercentAsFraction(a), PercentAsFraction(b));
}

// The altitude method over the area's points in their order.
inline double AltitudePerCall(const pd3c::TTernaryArea& area, double a, double b) {
    numeric::TAltitudePoint vertices[numeric::AltitudeMaxPoints] = {};
    for (int i = 0; i < area.TPointCount && i < numeric::AltitudeMaxPoints; ++i) {
        const pd3c::TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
        vertices[i] = {p.A, p.B, static_cast<double>(p.T)};
    }
    return numeric::AltitudeValue(area.TPointCount, vertices, a, b);
}

// What a paint of `dig` has on its off-screen picture when it starts the isotherms: the picture
// as far as the area fill, in the layout of the control's last paint.
inline platform::TBitmap ScannedPicture(const pd3c::TPD3cDig& dig) {
    platform::TBitmap picture(dig.Width(), dig.Height());
    platform::TBitmap scanned;
    pd3c::TRenderScene scene;
    scene.Paper = dig.PaperColor();
    scene.Border = dig.Border();
    scene.OnFilled = [&scanned](const platform::TBitmap& filled, const pd3c::TTriangleMapping&) {
        scanned = filled;
    };
    dig.Render(picture.Canvas(), dig.Mapping(), scene);
    return scanned;
}

}  // namespace pd3c_test
