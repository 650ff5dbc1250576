/*
 * Tests the boundary geometry's nearest-line search against a brute-force search, and checks that
 * a line can be the nearest neighbour of its own end. Distances are in grid pixels, where a
 * diagram of T 0..1000 maps 5 degrees to 3.75 pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "edit/BoundaryGeometry.h"
#include "edit/Regions.h"

namespace {

using pdedit::TBoundaryGeometry;
using pdedit::TGridPoint;

// Projects p onto the line through a and b, clamps the fraction to the segment's ends and measures
// to that point; a zero-length segment measures to a. For p at 5,5 and a segment from 0,0 to 10,0,
// f is 0.5 and the distance is 5.
double DistanceToSegment(TGridPoint p, TGridPoint a, TGridPoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double f =
        length2 == 0 ? 0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.X - (a.X + f * dx), p.Y - (a.Y + f * dy));
}

// The nearest line found through the cells is the nearest of all, against a plain search over
// every straight line and the frame: random straight lines, many reaching past the limits.
TEST(BoundaryGeometry, NearestLineAgreesWithAPlainSearch) {
    // A fixed seed keeps the random lines the same on every run.
    std::mt19937 random(1216);
    std::uniform_real_distribution<float> c(0, 100);
    // Temperatures span -800..1800 around the 0..1000 limits, so many lines leave the plot.
    std::uniform_real_distribution<float> t(-800, 1800);
    pddata::TBinaryDiagram d;
    d.LowTLimit = 0;
    d.HighTLimit = 1000;
    for (int i = 0; i < 60; ++i) {
        d.Boundaries.push_back({{c(random), t(random)}, {c(random), t(random)}});
    }
    const TBoundaryGeometry geometry(d);
    const double w = pdedit::RegionGridWidth;
    const double h = pdedit::RegionGridHeight;
    const TGridPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    int checked = 0;
    for (const pdedit::TLineEnd& end : geometry.Ends()) {
        if (!geometry.InsidePlot(end.Pixel)) {
            continue;
        }
        double plain = std::numeric_limits<double>::infinity();
        for (std::size_t b = 0; b < d.Boundaries.size(); ++b) {
            // The end's own boundary is left out of the plain search, and the frame's four edges
            // are added below.
            if (static_cast<int>(b) != end.Boundary) {
                const auto& line = d.Boundaries[b];
                plain = std::min(
                    plain, DistanceToSegment(end.Pixel, geometry.ToGrid({line[0].X, line[0].Y}),
                                             geometry.ToGrid({line[1].X, line[1].Y})));
            }
        }
        for (int k = 0; k < 4; ++k) {
            plain = std::min(plain, DistanceToSegment(end.Pixel, corners[k], corners[(k + 1) % 4]));
        }
        const auto near = geometry.NearestOther(end);
        ASSERT_TRUE(near.has_value());
        EXPECT_NEAR(near->Distance, plain, 1e-9) << "end of boundary " << end.Boundary + 1;
        ++checked;
    }
    // More than 20 ends must lie inside the plot, so the comparison covers enough cases.
    EXPECT_GT(checked, 20);
}

TEST(BoundaryGeometry, ALineThatLoopsBackCountsAsItsOwnNeighbour) {
    pddata::TBinaryDiagram d;
    d.LowTLimit = 0;
    d.HighTLimit = 1000;
    // Out along T 500 and back along T 505: the end lies 3.75 pixels above the first stretch.
    d.Boundaries = {{{10, 500}, {50, 500}, {50, 505}, {10.2f, 505}}};
    const TBoundaryGeometry geometry(d);
    // The end at 10.2,505 lies over the outward stretch, so its nearest line is its own boundary,
    // straight below it.
    const auto near = geometry.NearestOther(geometry.Ends()[1]);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->Boundary, 0);
    EXPECT_NEAR(near->Distance, 5 * 0.75, 1e-3);
}

}  // namespace
