#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "numeric/Altitude.h"

namespace {

using numeric::AltitudeMaxPoints;
using numeric::AltitudeValue;
using numeric::TAltitudePoint;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Corner {
    double X;
    double Y;
};

// The field every vertex of a row carries.
using Field = double (*)(double x, double y);

// The vertices in the caller's array of 12, the rest zero, estimated with a count of n.
double EstimateWithCount(const std::vector<TAltitudePoint>& vertices, int n, double x, double y) {
    TAltitudePoint points[AltitudeMaxPoints] = {};
    for (std::size_t i = 0; i < vertices.size() && i < AltitudeMaxPoints; ++i) {
        points[i] = vertices[i];
    }
    return AltitudeValue(n, points, x, y);
}

double Estimate(const std::vector<TAltitudePoint>& vertices, double x, double y) {
    return EstimateWithCount(vertices, static_cast<int>(vertices.size()), x, y);
}

std::vector<TAltitudePoint> Carrying(const std::vector<Corner>& corners, Field field) {
    std::vector<TAltitudePoint> vertices;
    for (const Corner& c : corners) {
        vertices.push_back({c.X, c.Y, field(c.X, c.Y)});
    }
    return vertices;
}

// A regular polygon of n vertices with circumradius r about (cx, cy), the first at angle 0.
std::vector<Corner> RegularPolygon(int n, double cx, double cy, double r) {
    std::vector<Corner> corners;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return corners;
}

double Plane(double x, double y) {
    return 1 + 2 * x + 3 * y;
}

// Pedal polygons worked by hand, about points whose pedal polygons are regular.
//
// Square (0,0), (10,0), (10,10), (0,10) carrying Z = 1 + 2X + 3Y, queried at its centre (5,5).
//   Pass 0 drops the altitudes 5 onto the four sides: the feet (5,0), (10,5), (5,10), (0,5) are
//   the side midpoints, a square turned by 45 degrees whose vertices lie 5/sqrt2 from Q. Every
//   pass does the same: in pass k the feet lie 5/sqrt2^k from Q, and the first of them (edge
//   P0-P1) in the direction -90 + 45k degrees. Pass 11 gives 5/sqrt2^11 = 0.110 > 0.1; pass 12
//   gives 5/64 = 0.078125 <= 0.1 and stops at its first edge (the pass-11 square has sides
//   0.156 in X or Y, not skipped), whose foot lies at -90 + 540 = 90 degrees:
//   F = (5, 5.078125), Z = 1 + 10 + 15.234375 = 26.234375.
//
// Equilateral triangle about its centre G = (200, 200), P_j = G + d_j with d_0 pointing up.
//   The feet are the side midpoints, so with d'_j = (d_j + d_(j+1)) / 2 and d_0 + d_1 + d_2 = 0
//   each pass maps (d_0, d_1, d_2) to -(d_2, d_0, d_1) / 2. The foot of the first edge in pass k
//   is d^(k+1)_0 = (-1)^(k+1) d_((2-k) mod 3) / 2^(k+1), at the altitude R / 2^(k+1).
//   R = 200: pass 11 gives 200 / 4096 = 0.048828125 <= 0.1; the pass-10 triangle it uses has
//     sides sqrt3 * 200 / 2048 = 0.169, so its first edge (horizontal, -d_1 to -d_2) is not
//     skipped, and the foot is d_0 / 4096 = (0, 0.048828125):
//     Z = 1 + 400 + 3 * 200.048828125 = 1001.146484375.
//   R = 100: pass 11 would give 0.0244, but every side of the pass-10 triangle is
//     sqrt3 * 100 / 2048 = 0.0846 long, under 0.1 in X and in Y, so pass 11 skips all edges
//     and nothing changes any more. The estimate stays the one of pass 10: a foot at altitude
//     100 / 2048, one of -d_1, -d_2, -d_0 (divided by 2048); the three altitudes tie in exact
//     arithmetic and rounding may decide between them.
TEST(AltitudeValue, MatchesHandWorkedPedalPolygons) {
    EXPECT_NEAR(Estimate(Carrying({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Plane), 5, 5), 26.234375,
                1e-9);

    const double halfSide = 100 * std::sqrt(3.0);  // of the R = 200 triangle
    EXPECT_NEAR(
        Estimate(Carrying({{200, 400}, {200 - halfSide, 100}, {200 + halfSide, 100}}, Plane), 200,
                 200),
        1001.146484375, 1e-9);

    const Corner d[] = {{0, 100}, {-halfSide / 2, -50}, {halfSide / 2, -50}};
    const double estimate = Estimate(Carrying({{200 + d[0].X, 200 + d[0].Y},
                                               {200 + d[1].X, 200 + d[1].Y},
                                               {200 + d[2].X, 200 + d[2].Y}},
                                              Plane),
                                     200, 200);
    bool atAPass10Foot = false;
    for (const Corner& dj : d) {
        const double foot = Plane(200 - dj.X / 2048, 200 - dj.Y / 2048);
        atAPass10Foot = atAPass10Foot || std::fabs(estimate - foot) < 1e-9;
    }
    EXPECT_TRUE(atAPass10Foot) << "estimate " << estimate;
}

// The values never steer the geometry, so carrying Z = X and then Z = Y gives the coordinates of
// the foot that decided the estimate. About the centre of a regular 12-gon of circumradius
// R = 10 the pedal polygons are the regular 12-gons of the side midpoints: pass k has its feet
// at R cos^(k+1)(15 deg) from Q, which is above 0.1 up to the last pass 99 (0.3122), and the
// sides stay long enough not to be skipped (0.167 in pass 99, at least 0.118 in X or Y). So
// every pass runs and the deciding foot is one of pass 99, R cos^100(15 deg) from the centre;
// a pass more or less would move it by cos 15 deg.
TEST(AltitudeValue, ManySidedPolygonsContractSlowlyThroughAllPasses) {
    const std::vector<Corner> corners = RegularPolygon(12, 50, 50, 10);
    const double footX = Estimate(Carrying(corners, [](double x, double) { return x; }), 50, 50);
    const double footY = Estimate(Carrying(corners, [](double, double y) { return y; }), 50, 50);
    EXPECT_NEAR(std::hypot(footX - 50, footY - 50),
                10 * std::pow(std::cos(std::numbers::pi / 12), 100), 1e-9);
}

// Over a linear field every foot and every midpoint carries the field's own value (both
// interpolate along the edge), so the estimate is the plane's value at the foot F that gave it:
// the first altitude of at most 0.1 from pass 11 on, or else the shortest one found. F lies at
// its altitude h from Q, so |estimate - plane(Q)| = |grad Z . (F - Q)| <= |grad Z| * h.
// - Triangle and square: the pedal polygons close in on an interior point quickly. At each row
//   the deciding altitude is at most 0.1 (near a side an even shorter one comes in the first
//   passes and stands), and it is a foot on its edge: the reach is 0.1. A corner doubled 0.05
//   away (an edge skipped at first) changes the path of the polygon, not the reach.
// - Regular 12-gon of circumradius R about its centre: the pedal polygon of a regular n-gon
//   about its centre is the regular n-gon of its side midpoints, circumradius R cos(180/n deg).
//   It shrinks by cos 15 deg = 0.96593 a pass, never to an altitude <= 0.1 in 100 passes with
//   R = 10: the shortest is the last, R cos^100(15 deg) = 0.3122, which is the reach.
TEST(AltitudeValue, LinearFieldGivesThePlaneValueWithinTheReachOfTheShortestAltitude) {
    const Field field = [](double x, double y) { return 1200 - 3 * x + 4 * y; };
    const double gradient = 5;  // |(-3, 4)|
    const std::vector<Corner> triangle = {{0, 0}, {100, 0}, {0, 100}};
    const std::vector<Corner> square = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const std::vector<Corner> doubledCorner = {
        {10, 10}, {10.05, 10.05}, {90, 10}, {90, 90}, {10, 90}};
    const double reach12 = 10 * std::pow(std::cos(std::numbers::pi / 12), 100);

    struct Row {
        std::string name;
        std::vector<Corner> corners;
        Corner at;
        double reach;
    };
    const std::vector<Row> rows = {
        {"triangle inside", triangle, {20, 30}, 0.1},
        {"triangle on its median", triangle, {33, 33}, 0.1},
        {"triangle near the right angle", triangle, {2, 2}, 0.1},
        {"triangle near its left side", triangle, {1, 50}, 0.1},
        {"triangle near its hypotenuse", triangle, {49, 49}, 0.1},
        {"triangle near an acute corner", triangle, {90, 5}, 0.1},
        {"square centre", square, {50, 50}, 0.1},
        {"square off centre", square, {62.5, 37.5}, 0.1},
        {"square upper left", square, {25, 70}, 0.1},
        {"square near its bottom side", square, {50, 11}, 0.1},
        {"square near a corner", square, {88, 88}, 0.1},
        {"square with a doubled corner, centre", doubledCorner, {50, 50}, 0.1},
        {"square with a doubled corner, near it", doubledCorner, {11, 11}, 0.1},
        {"square with a doubled corner, off centre", doubledCorner, {62.5, 37.5}, 0.1},
        {"regular 12-gon centre", RegularPolygon(12, 50, 50, 10), {50, 50}, reach12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double estimate = Estimate(Carrying(row.corners, field), row.at.X, row.at.Y);
        EXPECT_NEAR(estimate, field(row.at.X, row.at.Y), gradient * row.reach + 1e-9);
    }
}

// A foot interpolates c + (c - c) * s / w = c and a midpoint (c + c) / 2 = c exactly, so every
// vertex keeps the value and the estimate is that value wherever some altitude is below 100.
TEST(AltitudeValue, ConstantValuesComeBackExactly) {
    const Field constant = [](double, double) { return 1234.5; };
    struct Row {
        std::string name;
        std::vector<Corner> corners;
        Corner at;
    };
    const std::vector<Corner> triangle = {{0, 0}, {100, 0}, {0, 100}};
    const std::vector<Row> rows = {
        {"triangle inside", triangle, {20, 30}},
        {"triangle outside", triangle, {120, 40}},
        {"on a side", triangle, {50, 0}},
        {"at a vertex", triangle, {0, 0}},
        {"square with a doubled corner", {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, {3, 7}},
        {"twelve vertices", RegularPolygon(12, 50, 50, 30), {40, 45}},
        {"two vertices", {{0, 0}, {10, 0}}, {3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Estimate(Carrying(row.corners, constant), row.at.X, row.at.Y), 1234.5);
    }
}

// Hand-worked edge cases. (x, y, z) are vertices, Q the query point.
//
// Two vertices (0,0,0), (10,0,100), Q = (3,4): the edges run there and back along one line.
//   u = 5, v = sqrt65, w = 10, s = (65 + 100 - 25) / 20 = 7: F = (10,0) + (-10,0) * 0.7 = (3,0),
//   Z = 100 - 70 = 30, h = sqrt(65 - 49) = 4. The way back gives the same foot, so from pass 1
//   both vertices coincide and every edge is skipped: 30.
// (0,0,0), (0,10,100), Q = (3,4): the ends are 0 apart in X but 10 in Y, an edge all the same:
//   foot (0,4), Z = 40, h = 3.
// (0,0,0), (0.1,0,100), Q = (0.05,3): 0.1 apart in X is not less than 0.1: foot (0.05,0), Z = 50.
// (0,0,0), (0.09,0.09,100): closer than 0.1 in both, the only edges are skipped: 0.
// Triangle (0,0,10), (10,0,20), (5,5,30), Q = (30,0) on the line of the first side, beyond it:
//   u = 30, v = 20, w = 10, s = (400 + 100 - 900) / 20 = -20, so F = (10,0) + (-10,0) * -2 =
//   (30,0) is off the side and its midpoint (5,0) with Z = 15 takes its place; h = 0. Nothing
//   beats altitude 0 (a tie keeps the earlier foot) and the vertices stay inside the triangle,
//   so no later altitude ends the method: 15.
// Same triangle with 1000 at the apex, Q = (4,0) between the first side's ends:
//   u = 4, v = 6, w = 10, s = (36 + 100 - 16) / 20 = 6: F = (10,0) + (-10,0) * 0.6 = (4,0) = Q,
//   Z = 20 - 6 = 14, h = 0. From then on P0 is Q itself: u = 0 gives s = w and F = C, altitude
//   0, until pass 11 stops on it. The apex value never enters: 14.
// Vertices (-5,0,0), (9,0,140), (0,0,999) on one line, Q = (0,12): all three feet are (0,0).
//   Edge 0: u = 13, v = 15, w = 14, s = (225 + 196 - 169) / 28 = 9: F = (9,0) + (-14,0) * 9/14
//   = (0,0), Z = 140 - 90 = 50, h = sqrt(225 - 81) = 12. Edge 1: u = 15, v = 12, w = 9, s = 0:
//   F = (0,0,999), h = 12. Edge 2 (back to the first vertex): u = 12, v = 13, w = 5, s = 5:
//   F = (0,0,999), h = 12. Three equal altitudes, exact in doubles: the first foot stands, and
//   from pass 1 all vertices coincide: 50.
// Triangle (0,0), (1,0), (0,1), Q = (500,500): the vertices stay inside the triangle, whose
//   side lines all pass more than 700 from Q: no altitude below 100, 0.
TEST(AltitudeValue, EdgeCasesGiveTheirHandWorkedValues) {
    struct Row {
        std::string name;
        std::vector<TAltitudePoint> vertices;
        int n;
        Corner at;
        double expected;
    };
    const std::vector<TAltitudePoint> triangle = {{0, 0, 10}, {10, 0, 20}, {5, 5, 30}};
    const std::vector<Row> rows = {
        {"no vertex", {}, 0, {0, 0}, 0},
        {"no vertex, query at the origin of a filled array", triangle, 0, {0, 0}, 0},
        {"one vertex", {{3, 4, 50}}, 1, {3, 4.5}, 0},
        {"one vertex, query on it", {{3, 4, 50}}, 1, {3, 4}, 0},
        {"two vertices", {{0, 0, 0}, {10, 0, 100}}, 2, {3, 4}, 30},
        {"two vertices above each other", {{0, 0, 0}, {0, 10, 100}}, 2, {3, 4}, 40},
        {"two vertices exactly 0.1 apart", {{0, 0, 0}, {0.1, 0, 100}}, 2, {0.05, 3}, 50},
        {"two vertices 0.09 apart", {{0, 0, 0}, {0.09, 0.09, 100}}, 2, {0.05, 3}, 0},
        {"three coincident vertices", {{5, 5, 1}, {5, 5, 2}, {5, 5, 3}}, 3, {6, 6}, 0},
        {"on a side's line beyond the side", triangle, 3, {30, 0}, 15},
        {"on a side", {{0, 0, 10}, {10, 0, 20}, {5, 5, 1000}}, 3, {4, 0}, 14},
        {"equal altitudes keep the first foot",
         {{-5, 0, 0}, {9, 0, 140}, {0, 0, 999}},
         3,
         {0, 12},
         50},
        {"every altitude 100 or more", {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, 3, {500, 500}, 0},
        {"more vertices than the array holds", triangle, AltitudeMaxPoints + 1, {3, 1}, 0},
        {"negative count", triangle, -1, {3, 1}, 0},
        {"NaN query", triangle, 3, {kNaN, 1}, 0},
        {"infinite query", triangle, 3, {3, kInf}, 0},
        {"query at minus infinity", triangle, 3, {-kInf, -kInf}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(EstimateWithCount(row.vertices, row.n, row.at.X, row.at.Y), row.expected, 1e-9);
    }
}

// The estimate works on a copy: neither the vertices in use nor the rest of the array change,
// whether the method stops early, runs all passes or finds nothing.
TEST(AltitudeValue, LeavesTheCallersArrayUnchanged) {
    TAltitudePoint points[AltitudeMaxPoints];
    const std::vector<Corner> corners = RegularPolygon(AltitudeMaxPoints, 40, 40, 30);
    for (int i = 0; i < AltitudeMaxPoints; ++i) {
        points[i] = {corners[i].X, corners[i].Y, 1000.0 + i * 37.5};
    }
    TAltitudePoint before[AltitudeMaxPoints];
    std::memcpy(before, points, sizeof points);

    const Corner queries[] = {{40, 40}, {45, 30}, {200, 200}, {40, 10}};
    for (int n : {0, 1, 3, 7, AltitudeMaxPoints}) {
        for (const Corner& q : queries) {
            AltitudeValue(n, points, q.X, q.Y);
            ASSERT_EQ(std::memcmp(before, points, sizeof points), 0)
                << "n = " << n << ", Q = (" << q.X << ", " << q.Y << ")";
        }
    }
}

}  // namespace
