#include "edit/Calibration.h"

#include <cmath>
#include <string>

namespace pdedit {

namespace {

// Below this sine of the angle between two centred directions the points are taken to lie on
// one line: the fit would hang on digits that no click or typed value carries.
constexpr double CollinearSine = 1e-6;

struct TCentred {
    double Mean = 0;
    double Spread = 0;  // largest distance from the mean; 0 when all values are equal
};

template <class TGet>
TCentred Centre(std::span<const TCalibrationPoint> points, TGet get) {
    double sum = 0;
    for (const auto& point : points) {
        sum += get(point);
    }
    TCentred centred{.Mean = sum / static_cast<double>(points.size()), .Spread = 0};
    for (const auto& point : points) {
        centred.Spread = std::max(centred.Spread, std::abs(get(point) - centred.Mean));
    }
    return centred;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += a[i] * b[i];
    }
    return sum;
}

// Whether the two centred coordinate columns span a plane: the second's part across the first
// must not vanish. Columns come scaled to a spread of 1, so the threshold is a pure angle.
bool SpanPlane(const std::vector<double>& u, const std::vector<double>& v) {
    const double uu = Dot(u, u);
    const double vv = Dot(v, v);
    if (uu == 0 || vv == 0) {
        return false;
    }
    const double uv = Dot(u, v);
    const double across = vv - uv * uv / uu;
    return across > CollinearSine * CollinearSine * vv;
}

template <class TGet>
std::vector<double> Scaled(std::span<const TCalibrationPoint> points, const TCentred& centred,
                           TGet get) {
    std::vector<double> column;
    column.reserve(points.size());
    for (const auto& point : points) {
        column.push_back(centred.Spread == 0 ? 0 : (get(point) - centred.Mean) / centred.Spread);
    }
    return column;
}

}  // namespace

TPicturePoint TAffineMap::ToPicture(TDataPoint p) const {
    return {.X = M11 * p.C + M12 * p.T + OffsetX, .Y = M21 * p.C + M22 * p.T + OffsetY};
}

TDataPoint TAffineMap::ToData(TPicturePoint p) const {
    const double x = p.X - OffsetX;
    const double y = p.Y - OffsetY;
    const double det = M11 * M22 - M12 * M21;
    return {.C = (M22 * x - M12 * y) / det, .T = (M11 * y - M21 * x) / det};
}

// The data values are centred and scaled to a spread of 1 before solving, so that temperatures
// in the thousands next to percents lose no digits, and the least-squares problem is solved by
// orthogonalising the two value columns (a QR factorisation) rather than by normal equations,
// which would square its condition.
TCalibration FitCalibration(std::span<const TCalibrationPoint> points) {
    if (points.size() < 3) {
        throw ECalibration("at least 3 points are needed to place the picture, " +
                           std::to_string(points.size()) + " given");
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TCalibrationPoint& p = points[i];
        if (!std::isfinite(p.Picture.X) || !std::isfinite(p.Picture.Y) ||
            !std::isfinite(p.Data.C) || !std::isfinite(p.Data.T)) {
            throw ECalibration("point " + std::to_string(i + 1) +
                               " holds a value that is no number");
        }
    }
    const auto getC = [](const TCalibrationPoint& p) { return p.Data.C; };
    const auto getT = [](const TCalibrationPoint& p) { return p.Data.T; };
    const auto getX = [](const TCalibrationPoint& p) { return p.Picture.X; };
    const auto getY = [](const TCalibrationPoint& p) { return p.Picture.Y; };
    const TCentred c = Centre(points, getC);
    const TCentred t = Centre(points, getT);
    const TCentred x = Centre(points, getX);
    const TCentred y = Centre(points, getY);
    const std::vector<double> u = Scaled(points, c, getC);
    const std::vector<double> v = Scaled(points, t, getT);
    if (!SpanPlane(u, v)) {
        throw ECalibration(
            "the points' compositions and temperatures lie on one line; "
            "give a point off that line");
    }
    if (!SpanPlane(Scaled(points, x, getX), Scaled(points, y, getY))) {
        throw ECalibration("the points lie on one line in the picture; give a point off that line");
    }

    // u = |u| q1, v = r12 q1 + r22 q2 with q1, q2 orthonormal.
    const double r11 = std::sqrt(Dot(u, u));
    std::vector<double> q1 = u;
    for (double& value : q1) {
        value /= r11;
    }
    const double r12 = Dot(q1, v);
    std::vector<double> q2 = v;
    for (std::size_t i = 0; i < q2.size(); ++i) {
        q2[i] -= r12 * q1[i];
    }
    const double r22 = std::sqrt(Dot(q2, q2));
    for (double& value : q2) {
        value /= r22;
    }

    // The picture coordinate w (centred) = a u + b v: solve R [a b] = Q^T w. The constant column
    // is orthogonal to the centred ones, so the offset is what the means leave.
    struct TRow {
        double PerC, PerT, Offset;
    };
    const auto solveRow = [&](const TCentred& centred, auto get) {
        std::vector<double> w;
        w.reserve(points.size());
        for (const auto& point : points) {
            w.push_back(get(point) - centred.Mean);
        }
        const double b = Dot(q2, w) / r22;
        const double a = (Dot(q1, w) - r12 * b) / r11;
        const double perC = a / c.Spread;
        const double perT = b / t.Spread;
        return TRow{
            .PerC = perC, .PerT = perT, .Offset = centred.Mean - perC * c.Mean - perT * t.Mean};
    };
    const TRow rowX = solveRow(x, getX);
    const TRow rowY = solveRow(y, getY);

    TCalibration calibration;
    calibration.Map = {.M11 = rowX.PerC,
                       .M12 = rowX.PerT,
                       .M21 = rowY.PerC,
                       .M22 = rowY.PerT,
                       .OffsetX = rowX.Offset,
                       .OffsetY = rowY.Offset};
    // Both point sets span a plane, yet a fit over many scattered points can still fold the
    // plane onto a line; such a map has no inverse to read the picture back with.
    const TAffineMap& m = calibration.Map;
    const double det = m.M11 * m.M22 - m.M12 * m.M21;
    const double size = std::hypot(m.M11, m.M12) * std::hypot(m.M21, m.M22);
    if (!std::isfinite(det) || std::abs(det) <= CollinearSine * size) {
        throw ECalibration("the points place the picture on one line; check their values");
    }

    calibration.Residuals.reserve(points.size());
    double sumSquares = 0;
    for (const auto& point : points) {
        const TPicturePoint fitted = m.ToPicture(point.Data);
        const double residual = std::hypot(fitted.X - point.Picture.X, fitted.Y - point.Picture.Y);
        calibration.Residuals.push_back(residual);
        sumSquares += residual * residual;
    }
    calibration.RmsResidual = std::sqrt(sumSquares / static_cast<double>(points.size()));
    return calibration;
}

std::vector<TCalibrationPoint> CalibrationPoints(const pddata::TBackgroundRecord& background) {
    std::vector<TCalibrationPoint> points;
    points.reserve(background.Calibration.size());
    for (const pddata::TCalibrationRecord& record : background.Calibration) {
        points.push_back({.Picture = {.X = record.PictureX, .Y = record.PictureY},
                          .Data = {.C = record.C, .T = record.T}});
    }
    return points;
}

}  // namespace pdedit
