#include "pd3c/Pd3cTemperature.h"

#include <algorithm>
#include <cstring>

namespace pd3c {

namespace {

// A composition in percent as the fraction the surface is fitted over: divided in extended
// precision, then stored, as the surface was designed with.
double Fraction(double percent) {
    return static_cast<double>(static_cast<long double>(percent) / 100);
}

// A composition's place in the triangle as drawn, with sides 100 long.
constexpr double HeightPerSide = 0.86602540378443864676;

numeric::TDelaunayPoint OnTriangle(double a, double b, double t) {
    return {a + b / 2, b * HeightPerSide, t};
}

bool ValidIndex(int k) {
    return k >= 0 && static_cast<std::size_t>(k) < pd::MaxAreas;
}

}  // namespace

bool TAreaTemperatures::SamePoints(const TAreaModel& model, const TTernaryArea& area) {
    // Compared bit for bit: a NaN point equals itself here, so it does not force a refit on
    // every look.
    return model.Built && model.Count == area.TPointCount &&
           std::memcmp(
               model.Points.data(), area.TPoints.data(),
               sizeof(TTernaryTPoint) * std::min<std::size_t>(area.TPointCount, MaxTPoints)) == 0;
}

void TAreaTemperatures::Build(TAreaModel& model, const TTernaryArea& area) {
    model = TAreaModel{};
    model.Built = true;
    model.Count = area.TPointCount;
    model.Points = area.TPoints;
    const int n = std::min<int>(area.TPointCount, MaxTPoints);
    std::array<numeric::TDelaunayPoint, MaxTPoints> placed{};
    for (int i = 0; i < n; ++i) {
        const TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
        model.Vertices[i] = {p.A, p.B, static_cast<double>(p.T)};
        placed[static_cast<std::size_t>(i)] = OnTriangle(p.A, p.B, p.T);
    }
    model.Linear = numeric::TLinearInterpolant(
        std::span<const numeric::TDelaunayPoint>(placed.data(), static_cast<std::size_t>(n)));

    // Fewer points than terms leave the surface undetermined and more do not fit the fit's
    // vectors; either would give a temperature that means nothing.
    if (area.TPointCount <= QuadraticTermHigh || area.TPointCount > numeric::PolyMaxPoints) {
        return;
    }
    numeric::TPolyVector x;
    numeric::TPolyVector y;
    numeric::TPolyVector z;
    for (int i = 0; i < n; ++i) {
        const TTernaryTPoint& p = area.TPoints[static_cast<std::size_t>(i)];
        x.Values[i] = Fraction(p.A);
        y.Values[i] = Fraction(p.B);
        z.Values[i] = p.T;
    }
    x.ColHigh = y.ColHigh = z.ColHigh = n - 1;
    numeric::TPolyMatrix coef;
    numeric::PolyFit(x, y, z, n, QuadraticTermHigh, coef);
    if (coef.Err == numeric::PolyOk) {
        model.Fit = coef;
    }
}

void TAreaTemperatures::Update(int k, const TTernaryArea& area) {
    if (!ValidIndex(k)) {
        return;
    }
    TAreaModel& model = models_[static_cast<std::size_t>(k)];
    if (!SamePoints(model, area)) {
        Build(model, area);
    }
}

void TAreaTemperatures::Update(std::span<const TTernaryArea> areas) {
    const std::size_t count = std::min(areas.size(), pd::MaxAreas);
    for (std::size_t k = 0; k < count; ++k) {
        Update(static_cast<int>(k), areas[k]);
    }
}

double TAreaTemperatures::Altitude(int k, double a, double b) const {
    if (!ValidIndex(k)) {
        return 0;
    }
    const TAreaModel& model = models_[static_cast<std::size_t>(k)];
    return numeric::AltitudeValue(std::min<int>(model.Count, MaxTPoints), model.Vertices, a, b);
}

std::optional<double> TAreaTemperatures::Polynomial(int k, double a, double b) const {
    if (!ValidIndex(k)) {
        return std::nullopt;
    }
    const TAreaModel& model = models_[static_cast<std::size_t>(k)];
    if (!model.Fit) {
        return std::nullopt;
    }
    return numeric::PolyValue(*model.Fit, Fraction(a), Fraction(b));
}

std::optional<double> TAreaTemperatures::Triangulated(int k, double a, double b) const {
    if (!ValidIndex(k)) {
        return std::nullopt;
    }
    const numeric::TDelaunayPoint at = OnTriangle(a, b, 0);
    return models_[static_cast<std::size_t>(k)].Linear.Value(at.X, at.Y);
}

std::optional<double> TAreaTemperatures::Temperature(TTCalcMethod method, int k, double a,
                                                     double b) const {
    switch (method) {
        case tcAltitude:
            return Altitude(k, a, b);
        case tcPolynomial:
            return Polynomial(k, a, b);
        case tcTriangulation:
            return Triangulated(k, a, b);
        case tcThermodynamic:
            break;
    }
    return std::nullopt;
}

}  // namespace pd3c
