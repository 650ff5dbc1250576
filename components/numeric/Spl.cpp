#include "numeric/Spl.h"

namespace numeric {

void CubicSpline(int, double (&)[SplineMaxKnots + 1], double (&)[SplineMaxKnots + 1],
                 std::uint8_t& Err, double*, const double*, int) {
    Err = SplineTooFewKnots;
}

}  // namespace numeric
