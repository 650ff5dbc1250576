#pragma once

#include <array>
#include <optional>
#include <span>

#include "numeric/Altitude.h"
#include "numeric/Delaunay.h"
#include "numeric/Polynoms.h"
#include "pd3c/Pd3cTypes.h"

// The temperature inside a phase area, estimated from the area's measured temperature points:
// by the altitude method over the points taken as a polygon in their order, by the quadratic
// surface fitted to them, or linearly over their Delaunay triangulation. Compositions are in
// percent of the current basis; temperatures in degrees Celsius.
//
// The triangulation is taken in the triangle as drawn (equal sides), not over the skewed (A, B)
// coordinates: which of two diagonals is the Delaunay one depends on true distances. Inside the
// points' convex hull the temperature is the linear blend of the three points around it, and
// equals each measured temperature at its point. Between the hull and the area's boundary a
// composition takes the temperature at the nearest point of the hull's outline, interpolated
// along the outline's edge there (numeric/Delaunay.h); an area with a single point is at its
// temperature throughout, and one with collinear points takes the temperature at the nearest
// point of their line.

namespace pd3c {

// The quadratic surface fits the six terms 1, X, Y, X^2, X*Y, Y^2.
inline constexpr int QuadraticTermHigh = 5;

// The temperature models of the areas of one control. A model follows its area's points: it is
// rebuilt only when they changed since it was last looked at, so a fitted surface is computed
// once and serves every composition until the points change. Evaluating is const and touches
// nothing shared, so threads may evaluate one model together once it is up to date.
class TAreaTemperatures {
  public:
    // Brings the model of area k up to date with its points.
    void Update(int k, const TTernaryArea& area);
    // Brings the models of all the given areas up to date (area k at index k).
    void Update(std::span<const TTernaryArea> areas);

    // The altitude method's estimate at (a, b); 0 where it has none (no points, one point, a
    // query that is not finite), as the method answers.
    double Altitude(int k, double a, double b) const;
    // The fitted surface at (a, b); nullopt where the area has no meaningful surface: fewer
    // points than the surface has terms, more than the fit can hold, or a fit refused as
    // singular.
    std::optional<double> Polynomial(int k, double a, double b) const;
    // Linear over the triangulation of the area's points; nullopt where the area has no points
    // or the query is not finite.
    std::optional<double> Triangulated(int k, double a, double b) const;
    // The temperature by `method`: nullopt where the method gives none (see above), and always
    // for the thermodynamic method, which has no model here.
    std::optional<double> Temperature(TTCalcMethod method, int k, double a, double b) const;

  private:
    struct TAreaModel {
        bool Built = false;
        std::uint8_t Count = 0;
        std::array<TTernaryTPoint, MaxTPoints> Points{};
        numeric::TAltitudePoint Vertices[numeric::AltitudeMaxPoints] = {};
        std::optional<numeric::TPolyMatrix> Fit;
        numeric::TLinearInterpolant Linear;
    };

    static bool SamePoints(const TAreaModel& model, const TTernaryArea& area);
    static void Build(TAreaModel& model, const TTernaryArea& area);

    std::array<TAreaModel, pd::MaxAreas> models_{};
};

}  // namespace pd3c
