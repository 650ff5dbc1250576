#pragma once

#include <cstdint>

namespace numeric {

inline constexpr int SplineMaxKnots = 10;

// Result codes of CubicSpline.
inline constexpr std::uint8_t SplineOk = 0;
inline constexpr std::uint8_t SplineKnotsTooClose = 1;  // successive knots closer than 0.1 in x
inline constexpr std::uint8_t SplineNotMonotonic = 2;   // x neither increases nor decreases
inline constexpr std::uint8_t SplineTooFewKnots = 3;    // n <= 1

// Fits the natural cubic spline through the knots (X[i], Y[i]), i = 1..n (1-based; element 0
// unused; n <= SplineMaxKnots), and evaluates it at T[1..m] into Out[1..m]. Knots listed with
// decreasing x are fitted in reverse and left in their given order. Abscissas outside the
// knots are extrapolated with the first or last cubic. On any code but SplineOk, Out is left
// untouched. More than SplineMaxKnots knots do not fit the working storage and answer
// SplineNotMonotonic without reading beyond the arrays. Out and T hold at least m + 1 elements
// (element 0 unused); m < 1 evaluates nothing.
void CubicSpline(int n, double (&X)[SplineMaxKnots + 1], double (&Y)[SplineMaxKnots + 1],
                 std::uint8_t& Err, double* Out, const double* T, int m);

}  // namespace numeric
