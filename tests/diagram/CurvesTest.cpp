/*
 * Checks TSplinedPolylines, which takes vertices through Add, closes each polyline with End, and
 * hands every straight segment it draws to a callback. SegmentsOf feeds whole polylines and
 * collects the segments, so the tests can count them and check that each one starts where the
 * previous one ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "diagram/Curves.h"

namespace {

struct TSegment {
    pd::TPixelPoint From;
    pd::TPixelPoint To;
};

std::vector<TSegment> SegmentsOf(int pointsPerInterval,
                                 const std::vector<std::vector<pd::TPixelPoint>>& polylines) {
    std::vector<TSegment> segments;
    // The callback appends to segments by reference; the drawer does not outlive this function.
    pd::TSplinedPolylines drawer(pointsPerInterval, [&](pd::TPixelPoint from, pd::TPixelPoint to) {
        segments.push_back({from, to});
    });
    for (const auto& polyline : polylines) {
        for (const pd::TPixelPoint& p : polyline) {
            drawer.Add(p);
        }
        // End closes each polyline before the next one's vertices arrive.
        drawer.End();
    }
    return segments;
}

// Vertices 0, 10, 20, ... along x on a gentle curve: a spline through them is accepted.
std::vector<pd::TPixelPoint> Rising(int count, double fromX = 0) {
    std::vector<pd::TPixelPoint> points;
    for (int i = 0; i < count; ++i) {
        const double x = fromX + 10 * i;
        points.push_back({x, 100 - x * x / 200});
    }
    return points;
}

// Two polylines: Rising(3) has 2 intervals and Rising(2, 100) has 1, each of 5 + 1 = 6 segments.
TEST(SplinedPolylines, DrawsEachPolylineInTheSegmentsItsSplineOrItsVerticesGive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* Label;
        int PointsPerInterval;
        std::vector<std::vector<pd::TPixelPoint>> Polylines;
        std::size_t Segments;
    } rows[] = {
        {"nothing", 5, {}, 0},
        {"a single vertex is no curve", 5, {{{3, 4}}}, 0},
        // (knots - 1) intervals of (points + 1) segments each.
        {"binary sampling", 5, {Rising(4)}, 3 * 6},
        {"ternary sampling", 8, {Rising(4)}, 3 * 9},
        {"two polylines", 5, {Rising(3), Rising(2, 100)}, 2 * 6 + 1 * 6},
        // Ten knots make the first piece; the eleventh starts a second one at the tenth.
        {"eleven vertices in two pieces", 5, {Rising(11)}, 9 * 6 + 1 * 6},
        {"x turning back: straight between the vertices", 5, {{{0, 0}, {10, 5}, {5, 9}}}, 2},
        {"a vertex that is not finite is left out", 5, {{{0, 0}, {nan, 5}, {20, 9}}}, 0},
    };
    for (const auto& row : rows) {
        const std::vector<TSegment> segments = SegmentsOf(row.PointsPerInterval, row.Polylines);
        EXPECT_EQ(segments.size(), row.Segments) << row.Label;
        // Consecutive segments must meet exactly, except where the second polyline of the "two
        // polylines" row begins; it is the only polyline here that starts at x 100.
        for (std::size_t i = 1; i < segments.size(); ++i) {
            const bool joined = segments[i].From.X == segments[i - 1].To.X &&
                                segments[i].From.Y == segments[i - 1].To.Y;
            const bool newPolyline = segments[i].From.X == 100;
            EXPECT_TRUE(joined || newPolyline) << row.Label << " segment " << i;
        }
    }
}

TEST(SplinedPolylines, TheSplinePassesThroughEveryVertex) {
    const std::vector<pd::TPixelPoint> vertices = Rising(5);
    const std::vector<TSegment> segments = SegmentsOf(5, {vertices});
    ASSERT_EQ(segments.size(), 4u * 6);
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        // Segment k * 6 - 1 is the last of interval k, so it must end exactly on vertex k.
        const TSegment& last = segments[k * 6 - 1];
        EXPECT_EQ(last.To.X, vertices[k].X) << k;
        EXPECT_EQ(last.To.Y, vertices[k].Y) << k;
    }
}

}  // namespace
