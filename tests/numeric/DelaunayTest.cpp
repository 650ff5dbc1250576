/*
 * Tests TLinearInterpolant, which triangulates scattered points and interpolates values linearly
 * over the triangles. Cross and HullArea2 give an independent area check, and Scattered and
 * TriangulatedSets supply the point sets. Each TEST builds interpolants from these sets and checks
 * several things: counter-clockwise triangles with empty circumcircles that tile the hull, exact
 * values at the data points, exact reproduction of a linear field, independence from the input
 * order, projection onto the outline outside the hull, handling of degenerate sets, and no value
 * for non-finite queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numeric/Delaunay.h"

namespace {

using numeric::TDelaunayPoint;
using numeric::TLinearInterpolant;

// These values build non-finite points, which must be dropped, and non-finite queries, which must
// get no value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives twice the signed area of triangle abc, which is positive when c lies left of a→b. For
// example, a=(0,0), b=(1,0), c=(0,1) gives 1·1−0·0 = 1.
double Cross(const TDelaunayPoint& a, const TDelaunayPoint& b, const TDelaunayPoint& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Twice the area of the convex hull (gift wrapping; the sets are small).
double HullArea2(std::vector<TDelaunayPoint> p) {
    // Lexicographic order lets a left-to-right sweep build the lower chain; after the reverse, the
    // same sweep builds the upper chain.
    std::sort(p.begin(), p.end(),
              [](const auto& a, const auto& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    std::vector<TDelaunayPoint> hull;
    // Pass 0 builds the lower chain and pass 1 the upper chain. start stops the pop loop from
    // removing points that belong to the chain already built.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const TDelaunayPoint& q : p) {
            // Pops on a turn that is not strictly left (<= 0), so collinear points along an edge
            // are dropped and only corners stay.
            while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), q) <= 0) {
                hull.pop_back();
            }
            hull.push_back(q);
        }
        // The last point of each chain is the first point of the next one, so dropping it leaves a
        // closed cycle with no repeated point.
        hull.pop_back();
        std::reverse(p.begin(), p.end());
    }
    double area = 0;
    // Fans out from hull[0]. The first and last terms are 0, so the sum is twice the area. For
    // (0,0),(10,0),(5,8) the sum is 80.
    for (std::size_t i = 0; i < hull.size(); ++i) {
        area += Cross(hull[0], hull[i], hull[(i + 1) % hull.size()]);
    }
    return area;
}

struct SetCase {
    std::string Name;
    std::vector<TDelaunayPoint> Points;
};

// A fixed seed makes each set reproducible. Coordinates fall in [0,100) and values in [1000,2000).
std::vector<TDelaunayPoint> Scattered(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_real_distribution<double> value(1000, 2000);
    std::vector<TDelaunayPoint> points;
    for (int i = 0; i < n; ++i) {
        points.push_back({coordinate(random), coordinate(random), value(random)});
    }
    return points;
}

// Sets in general position and degenerate ones the triangulation must still tile: points on
// one circle, on a lattice, collinear along the hull, listed in any order.
std::vector<SetCase> TriangulatedSets() {
    std::vector<SetCase> sets = {
        {"Triangle", {{0, 0, 1350}, {10, 0, 1600}, {5, 8, 1872}}},
        {"SquareOnOneCircle", {{0, 0, 1}, {1, 0, 2}, {1, 1, 5}, {0, 1, 3}}},
        {"LatticeThreeByThree",
         {{0, 0, 1},
          {1, 0, 2},
          {2, 0, 4},
          {0, 1, 8},
          {1, 1, 3},
          {2, 1, 9},
          {0, 2, 7},
          {1, 2, 6},
          {2, 2, 5}}},
        {"CollinearAlongHull",
         {{0, 0, 10}, {25, 0, 20}, {50, 0, 15}, {75, 0, 30}, {100, 0, 25}, {50, 40, 60}}},
        {"CornersFirstThenInner",
         {{0, 0, 2050},
          {45, 0, 1550},
          {30, 35, 1350},
          {0, 40, 1600},
          {12, 9, 1800},
          {20, 20, 1500},
          {8, 25, 1700},
          {25, 5, 1650}}},
    };
    // Adds six seeded random sets of 12 points each to the hand-made degenerate sets.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        sets.push_back({"Scattered" + std::to_string(seed), Scattered(seed, 12)});
    }
    return sets;
}

TEST(Delaunay, TilesTheHullWithEmptyCircumcirclesAndIsExactAtEveryPoint) {
    for (const SetCase& set : TriangulatedSets()) {
        // Labels every failure with the name of the set.
        SCOPED_TRACE(set.Name);
        const TLinearInterpolant f(set.Points);
        const auto& p = f.Points();
        // These sets are finite and have no coincident points, so every point must be kept.
        ASSERT_EQ(p.size(), set.Points.size());

        double area = 0;
        for (const auto& t : f.Triangles()) {
            // Triangle indices refer to f.Points(), not to the input vector.
            const TDelaunayPoint& a = p[static_cast<std::size_t>(t[0])];
            const TDelaunayPoint& b = p[static_cast<std::size_t>(t[1])];
            const TDelaunayPoint& c = p[static_cast<std::size_t>(t[2])];
            // A positive value requires counter-clockwise order and a non-zero area.
            ASSERT_GT(Cross(a, b, c), 0) << "counter-clockwise and not flat";
            area += Cross(a, b, c);
            // No point strictly inside the circumcircle.
            const double ux = (b.X - a.X);
            const double uy = (b.Y - a.Y);
            const double vx = (c.X - a.X);
            const double vy = (c.Y - a.Y);
            const double d = 2 * (ux * vy - uy * vx);
            const double cx = (vy * (ux * ux + uy * uy) - uy * (vx * vx + vy * vy)) / d;
            const double cy = (ux * (vx * vx + vy * vy) - vx * (ux * ux + uy * uy)) / d;
            const double r2 = cx * cx + cy * cy;
            for (const TDelaunayPoint& q : p) {
                const double dx = q.X - a.X - cx;
                const double dy = q.Y - a.Y - cy;
                // The relative tolerance lets cocircular points, as in the square and the lattice,
                // lie on the circle without failing.
                EXPECT_GE(dx * dx + dy * dy, r2 * (1 - 1e-9));
            }
        }
        // Non-overlapping triangles that add up to the hull cover it.
        EXPECT_NEAR(area, HullArea2(set.Points), 1e-9 * HullArea2(set.Points));

        // Interpolation must return each data value at its own point, within a relative 1e-9.
        for (const TDelaunayPoint& q : set.Points) {
            const std::optional<double> v = f.Value(q.X, q.Y);
            ASSERT_TRUE(v.has_value());
            EXPECT_NEAR(*v, q.Value, 1e-9 * std::abs(q.Value));
        }
    }
}

TEST(Delaunay, ReproducesALinearFieldInsideTheHullAndBlendsCornersInsideTriangles) {
    const auto linear = [](double x, double y) { return 1500 + 3.5 * x - 2.25 * y; };
    for (const SetCase& set : TriangulatedSets()) {
        SCOPED_TRACE(set.Name);
        std::vector<TDelaunayPoint> points = set.Points;
        for (TDelaunayPoint& q : points) {
            q.Value = linear(q.X, q.Y);
        }
        // Linear interpolation over any triangles reproduces a linear field exactly, so plane must
        // match linear everywhere inside the hull.
        const TLinearInterpolant plane(points);
        const TLinearInterpolant data(set.Points);
        const auto& p = data.Points();
        for (const auto& t : data.Triangles()) {
            const TDelaunayPoint& a = p[static_cast<std::size_t>(t[0])];
            const TDelaunayPoint& b = p[static_cast<std::size_t>(t[1])];
            const TDelaunayPoint& c = p[static_cast<std::size_t>(t[2])];
            // Inside: a weighted point of the triangle; on an edge: its midpoint.
            const double x = 0.2 * a.X + 0.3 * b.X + 0.5 * c.X;
            const double y = 0.2 * a.Y + 0.3 * b.Y + 0.5 * c.Y;
            EXPECT_NEAR(*plane.Value(x, y), linear(x, y), 1e-9);
            EXPECT_NEAR(*data.Value(x, y), 0.2 * a.Value + 0.3 * b.Value + 0.5 * c.Value, 1e-9);
            // At an edge midpoint, only the two endpoints count, each with weight ½.
            EXPECT_NEAR(*data.Value((a.X + b.X) / 2, (a.Y + b.Y) / 2), (a.Value + b.Value) / 2,
                        1e-9);
        }
    }
}

TEST(Delaunay, DoesNotDependOnThePointsOrder) {
    std::vector<TDelaunayPoint> points = Scattered(42, 12);
    const TLinearInterpolant first(points);
    std::mt19937 random(7);
    // The range [-20,120) reaches beyond the [0,100) points, so the rule outside the hull must
    // also be independent of order.
    std::uniform_real_distribution<double> coordinate(-20, 120);
    for (int shuffle = 0; shuffle < 5; ++shuffle) {
        std::shuffle(points.begin(), points.end(), random);
        const TLinearInterpolant again(points);
        for (int i = 0; i < 200; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            // The value is dereferenced without a check because every finite query on a non-empty
            // set must get a value.
            EXPECT_NEAR(*again.Value(x, y), *first.Value(x, y), 1e-9) << x << ", " << y;
        }
    }
}

TEST(Delaunay, OutsideTheHullTakesTheNearestPointOfItsOutline) {
    // A right triangle: values 0 at the origin, 100 at (10, 0), 40 at (0, 10).
    const TLinearInterpolant f(std::vector<TDelaunayPoint>{{0, 0, 0}, {10, 0, 100}, {0, 10, 40}});
    struct Row {
        const char* Name;
        double X, Y, Expected;
    };
    // For "below the base", (3,−5) drops to (3,0), which is 0.3 of the way from 0 to 100, giving
    // 30. For the hypotenuse, (10,10) has its foot at (5,5), the midpoint of 100 and 40, giving
    // 70.
    const Row rows[] = {
        {"below the base: straight down onto it", 3, -5, 30},
        {"left of the upright edge", -7, 5, 20},
        {"beyond the hypotenuse: its foot", 10, 10, 70},
        {"past the corner (10, 0)", 14, -3, 100},
        {"past the origin", -2, -2, 0},
        {"past the apex", -1, 13, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_TRUE(f.Value(row.X, row.Y).has_value());
        EXPECT_NEAR(*f.Value(row.X, row.Y), row.Expected, 1e-9);
    }
}

TEST(Delaunay, DegenerateSetsStillAnswer) {
    struct Query {
        double X, Y;
        std::optional<double> Expected;
    };
    struct Row {
        const char* Name;
        std::vector<TDelaunayPoint> Points;
        std::size_t Kept;
        std::vector<Query> Queries;
    };
    // Kept counts the points that survive. Coincident points merge into one carrying their mean,
    // so (0,0) gives (1000+1200)/2 = 1100. Off the collinear chain, (20,0) projects onto y=x at
    // (10,10), giving 200. The point (5,0) splits the base, so (7.5,−1) projects between (5,0) at
    // 0 and (10,0) at 100, giving 50 rather than 75.
    const Row rows[] = {
        {"no points", {}, 0, {{0, 0, std::nullopt}}},
        {"one point is a constant", {{5, 5, 1400}}, 1, {{5, 5, 1400}, {80, -3, 1400}}},
        {"two points: along their segment, clamped at its ends",
         {{0, 0, 1000}, {10, 0, 2000}},
         2,
         {{2.5, 7, 1250}, {-4, 1, 1000}, {30, 0, 2000}}},
        {"collinear points, shuffled: along the chain",
         {{20, 20, 300}, {0, 0, 100}, {30, 30, 0}, {10, 10, 200}},
         4,
         {{5, 5, 150}, {15, 15, 250}, {25, 25, 150}, {40, 40, 0}, {20, 0, 200}}},
        {"coincident points carry their mean",
         {{0, 0, 1000}, {10, 0, 2000}, {0, 0, 1200}, {0, 10, 1500}},
         3,
         {{0, 0, 1100}, {10, 0, 2000}}},
        {"points that are not finite are left out",
         {{0, 0, 1000}, {kNaN, 1, 5}, {10, 0, 2000}, {3, kInf, 7}, {4, 4, kNaN}},
         2,
         {{5, 0, 1500}}},
        {"a point on a segment of the hull splits it",
         {{0, 0, 0}, {10, 0, 100}, {5, 0, 0}, {5, 5, 0}},
         4,
         {{2.5, 0, 0}, {7.5, 0, 50}, {7.5, -1, 50}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TLinearInterpolant f(row.Points);
        EXPECT_EQ(f.Points().size(), row.Kept);
        for (const Query& q : row.Queries) {
            const std::optional<double> v = f.Value(q.X, q.Y);
            // With no points, a query must give no value at all rather than some default number.
            ASSERT_EQ(v.has_value(), q.Expected.has_value()) << q.X << ", " << q.Y;
            if (v) {
                EXPECT_NEAR(*v, *q.Expected, 1e-9) << q.X << ", " << q.Y;
            }
        }
    }
}

// A single point answers its constant everywhere, yet a NaN coordinate must still give no value.
TEST(Delaunay, NoValueAtAQueryThatIsNotFinite) {
    const TLinearInterpolant f(Scattered(3, 8));
    for (const auto& [x, y] : {std::pair{kNaN, 10.0}, {10.0, kNaN}, {kInf, 0.0}, {0.0, -kInf}}) {
        EXPECT_FALSE(f.Value(x, y).has_value()) << x << ", " << y;
    }
    const TLinearInterpolant single(std::vector<TDelaunayPoint>{{1, 1, 5}});
    EXPECT_FALSE(single.Value(kNaN, 1).has_value());
}

}  // namespace
