#pragma once

// The altitude method: an estimate of a quantity (the ternary control's temperature) at a query
// point Q inside a polygon whose vertices carry known values.
//
// Each pass drops a perpendicular (an altitude) from Q onto every edge line of the polygon and
// moves the edge's first vertex to the foot of it, carrying the value linearly along the edge.
// A foot that falls off its edge is replaced by the edge's midpoint. The polygon so becomes its
// pedal polygon with respect to Q, contracts towards Q, and the values at its vertices become
// linear blends of the given values; the value at the foot of the shortest altitude is the
// estimate. Over a linear field every foot carries the field's own value, so the estimate is
// the field's value at a point as far from Q as the deciding altitude is long.
//
// How fast the polygon contracts depends on its shape: about the centre of a regular n-gon each
// pass shrinks it by cos(180/n degrees), by half for a triangle but only by 3.4 % for 12
// vertices. Areas with many points therefore mostly run all 100 passes without reaching the
// early stop, and their deciding altitude can be longer than 0.1.
//
// The arithmetic runs in extended precision (long double: the 80-bit format on x86-64) and
// every intermediate the method keeps (vertex coordinates and values, distances, the foot's
// offset, the altitude) is rounded to a double, exactly as the ternary control's results were
// designed with; the tolerances, the pass count and the early stop are part of those results.

namespace numeric {

// One vertex of the polygon: its coordinates and the value it carries.
struct TAltitudePoint {
    double X;
    double Y;
    double Z;
};

// The ternary control's temperature points of one area: 0 to 12 of them.
inline constexpr int AltitudeMaxPoints = 12;

// Estimates the value at (X, Y) from the polygon Points[0..N-1] (0-based; the rest of the array
// is never read). The vertices are taken as a closed polygon in the given order: vertex i is
// joined to vertex i + 1 and the last vertex to the first. Points is read only; the method works
// on its own copy, so the caller's array is the same after the call.
//
// The result is the value at the foot of the shortest altitude below 100 found in 100 passes;
// from the twelfth pass (pass 11) on, the first altitude of at most 0.1 ends the method with its
// value. An edge whose ends lie closer than 0.1 in both X and Y is skipped in that pass. The
// result is 0 when there is no estimate:
// - N = 0; N = 1 (the only edge joins the vertex to itself and is skipped); vertices that all lie
//   within 0.1 of their neighbours;
// - every altitude of every pass is 100 or more;
// - N < 0 or N > AltitudeMaxPoints: no such polygon fits the array, so nothing is read;
// - X or Y is not finite: no altitude can be measured from such a point.
// A query point outside the polygon still gets the value at the foot of its shortest altitude.
// An edge with a non-finite end has no altitude; it never sets or ends the estimate.
double AltitudeValue(int N, const TAltitudePoint (&Points)[AltitudeMaxPoints], double X, double Y);

}  // namespace numeric
