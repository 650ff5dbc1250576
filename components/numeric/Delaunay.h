#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Linear interpolation over the Delaunay triangulation of a few scattered points: the value at a
// query point inside the points' convex hull is the linear blend of the three corners of the
// triangle holding it, so the interpolant is exact at every point, linear inside each triangle
// and continuous across their edges.
//
// The triangulation is built for the handful of points a phase area has (a dozen at most), with
// no assumption on their order and no failure on degenerate sets:
// - points with a coordinate or value that is not finite are left out;
// - points closer together than a billionth of the set's extent are one point, carrying the mean
//   of their values;
// - a set of collinear points has no triangles; it is a chain of segments along its line;
// - where several triangulations are equally Delaunay (four or more points on one circle), one
//   of them is taken, the same for the same input.
//
// Outside the hull (and in a set with no triangles) a point takes the value at the nearest point
// of the hull's outline, interpolated linearly along the outline's edge there: the surface is
// continued flat, outwards from the hull, without inventing slopes the data does not show. A set
// of one point is a constant. Over an empty set, or at a query that is not finite, there is no
// value.
//
// Coordinates are plain Cartesian ones; the Delaunay criterion (no point inside a triangle's
// circumcircle) is about circles, so callers whose data lives on a skewed grid (ternary
// compositions) map it to true distances first.

namespace numeric {

struct TDelaunayPoint {
    double X = 0;
    double Y = 0;
    double Value = 0;
};

class TLinearInterpolant {
  public:
    TLinearInterpolant() = default;
    explicit TLinearInterpolant(std::span<const TDelaunayPoint> points);

    // The interpolated value at (x, y); nullopt without points or at a non-finite query.
    std::optional<double> Value(double x, double y) const;

    // The points kept after dropping the non-finite ones and merging coincident ones; the
    // triangles and edges below index into them.
    const std::vector<TDelaunayPoint>& Points() const { return points_; }
    // The triangles, each counter-clockwise.
    const std::vector<std::array<int, 3>>& Triangles() const { return triangles_; }
    // The edges of the hull's outline (those of a single triangle), or the chain of a collinear
    // set.
    const std::vector<std::array<int, 2>>& HullEdges() const { return hull_; }

  private:
    // A triangle's value as a plane, and the three edge functions that are all non-negative
    // inside it, each scaled to 1 at the opposite corner.
    struct TPlane {
        std::array<double, 3> Ex{};
        std::array<double, 3> Ey{};
        std::array<double, 3> E0{};
        std::array<double, 3> Corner{};
    };

    std::optional<double> InTriangles(double x, double y) const;
    double OnHull(double x, double y) const;

    std::vector<TDelaunayPoint> points_;
    std::vector<std::array<int, 3>> triangles_;
    std::vector<std::array<int, 2>> hull_;
    std::vector<TPlane> planes_;
};

}  // namespace numeric
