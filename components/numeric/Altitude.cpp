#include "numeric/Altitude.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// Notation of one step: the edge runs from C (the vertex being replaced) to D (the next vertex,
// or the first vertex as it stood at the start of the pass when C is the last one). u, v and w
// are the distances C-Q, D-Q and C-D; s is the signed distance from D, towards C, of the foot of
// the perpendicular from Q; h is the altitude, the distance from Q to the line through C and D.

namespace numeric {

namespace {

// Distances beyond the double range become infinite when they are stored; that is how an
// IEC 60559 conversion rounds and what the altitude test below relies on.
static_assert(std::numeric_limits<double>::is_iec559);

using Extended = long double;

// The tolerances are extended constants: they are compared in the extended arithmetic, so a
// stored double of exactly 0.1 (a little more than one tenth) is not within them.
constexpr Extended kEdgeTolerance = 0.1L;
constexpr Extended kAltitudeTolerance = 0.1L;
// Altitudes of 100 or more never set the estimate.
constexpr double kNoAltitudeYet = 100.0;
constexpr int kPasses = 100;
// The early stop needs a polygon that has contracted for a while: only later passes may end it.
constexpr int kLastPassWithoutStop = 10;

double Distance(double ax, double ay, double bx, double by) {
    const Extended dx = Extended{ax} - Extended{bx};
    const Extended dy = Extended{ay} - Extended{by};
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool Within(double value, double end1, double end2) {
    return std::min(end1, end2) <= value && value <= std::max(end1, end2);
}

// The coordinate or value at distance s from D towards C on the line through them (w = |CD|),
// carried linearly along the line.
double Along(double c, double d, double s, double w) {
    return static_cast<double>(Extended{d} + (Extended{c} - Extended{d}) * s / w);
}

TAltitudePoint Midpoint(const TAltitudePoint& C, const TAltitudePoint& D) {
    const auto mid = [](double c, double d) {
        return static_cast<double>((Extended{c} + Extended{d}) / 2);
    };
    return {mid(C.X, D.X), mid(C.Y, D.Y), mid(C.Z, D.Z)};
}

// h from the hypotenuse v and the leg s. Rounding can make s a little longer than v when Q lies
// on the edge line; that counts as altitude 0. A NaN (from an edge or a query point that is not
// finite) stays NaN, so such an altitude neither sets nor ends the estimate.
double Altitude(double v, double s) {
    const Extended squareDifference = Extended{v} * v - Extended{s} * s;
    if (squareDifference < 0) {
        return 0;
    }
    return static_cast<double>(std::sqrt(squareDifference));
}

}  // namespace

double AltitudeValue(int N, const TAltitudePoint (&Points)[AltitudeMaxPoints], double X, double Y) {
    if (N <= 0 || N > AltitudeMaxPoints) {
        return 0;
    }
    TAltitudePoint P[AltitudeMaxPoints];
    std::copy_n(Points, N, P);

    double result = 0;
    double best = kNoAltitudeYet;
    for (int pass = 0; pass < kPasses; ++pass) {
        // The last edge closes the polygon as it stood at the start of the pass; every other
        // edge reaches a vertex this pass has not moved yet.
        const TAltitudePoint first = P[0];
        // An edge's far end is the next edge's near end, not moved in between, and the last
        // edge ends at the first vertex as it stood: their distances from Q are measured once.
        // The same arithmetic on the same values gives the same digits.
        std::optional<double> nextU;
        std::optional<double> firstU;
        for (int j = 0; j < N; ++j) {
            const TAltitudePoint C = P[j];
            const bool last = j == N - 1;
            const TAltitudePoint& D = last ? first : P[j + 1];
            if (std::fabs(Extended{C.X} - Extended{D.X}) < kEdgeTolerance &&
                std::fabs(Extended{C.Y} - Extended{D.Y}) < kEdgeTolerance) {
                nextU.reset();
                continue;
            }
            const double u = nextU ? *nextU : Distance(C.X, C.Y, X, Y);
            if (j == 0) {
                firstU = u;
            }
            const double v = last && firstU ? *firstU : Distance(D.X, D.Y, X, Y);
            nextU = v;
            const double w = Distance(C.X, C.Y, D.X, D.Y);
            const double s = static_cast<double>(
                (Extended{v} * v + Extended{w} * w - Extended{u} * u) / (2 * Extended{w}));

            // A foot that is not on the edge (a NaN foot is on no edge) keeps the polygon on its
            // edges through the midpoint.
            const double footX = Along(C.X, D.X, s, w);
            const double footY = Along(C.Y, D.Y, s, w);
            const TAltitudePoint F = Within(footX, C.X, D.X) && Within(footY, C.Y, D.Y)
                                         ? TAltitudePoint{footX, footY, Along(C.Z, D.Z, s, w)}
                                         : Midpoint(C, D);
            P[j] = F;

            // The altitude belongs to the edge line, also when the midpoint replaced the foot.
            const double h = Altitude(v, s);
            if (pass > kLastPassWithoutStop && h <= kAltitudeTolerance) {
                return F.Z;
            }
            if (h < best) {
                best = h;
                result = F.Z;
            }
        }
    }
    return result;
}

}  // namespace numeric
