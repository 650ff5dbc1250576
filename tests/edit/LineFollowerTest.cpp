/*
 * Checks FollowLine, which traces a drawn line from a click and returns its centre points, a
 * simplified polyline, the reason each end stopped, or a failure. Test pictures are drawn on
 * TCanvas32 with anti-aliased strokes and passed as an XRGB32 view. The cases cover crossings,
 * branches, dashes, another colour, the picture edge, a stop region, a curve, clicks off any line
 * and tiny pictures. SimplifyPolyline is also checked against the tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "edit/LineFollower.h"
#include "support/PictureGeometry.h"

namespace {

using pdedit::TPicturePoint;

// A picture drawn as the scanner would see it: each pixel as dark as the stroke covers it, so
// edges are anti-aliased.
struct TCanvas32 {
    int Width;
    int Height;
    // Starts white; the top byte stays zero, since Blend only writes the low 24 bits.
    std::vector<std::uint32_t> Words;  // 0xAARRGGBB

    TCanvas32(int width, int height)
        : Width(width), Height(height), Words(static_cast<std::size_t>(width) * height, 0xFFFFFF) {}

    // A stroke `width` wide along the segment, of colour 0xRRGGBB.
    void Stroke(TPicturePoint a, TPicturePoint b, double width, std::uint32_t color) {
        // Visits every pixel of the canvas for each stroke, which keeps the drawing simple at
        // these small sizes.
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Coverage falls from full to none over one pixel at the stroke's edge: for width
                // 2, a pixel centre 1 away is half covered and one 1.5 away is not covered.
                const double cover = std::clamp(
                    width / 2 + 0.5 - pd_test::DistanceToSegment({double(x), double(y)}, a, b), 0.0,
                    1.0);
                if (cover > 0) {
                    // Blends over what is there, so where strokes cross the pixel keeps the darker
                    // result of both.
                    Blend(x, y, color, cover);
                }
            }
        }
    }

    void Blend(int x, int y, std::uint32_t color, double cover) {
        std::uint32_t& word = Words[static_cast<std::size_t>(y) * Width + x];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const double under = (word >> shift) & 0xFF;
            const double over = (color >> shift) & 0xFF;
            // Each channel moves toward the stroke's by the coverage: white 255 under black at
            // cover 0.5 gives 127.5, rounded to 128.
            out |= static_cast<std::uint32_t>(std::lround(under + cover * (over - under))) << shift;
        }
        word = out;
    }

    pdedit::TImageView View() const {
        // The words are read as bytes in host order; the stride is four bytes per pixel.
        return {reinterpret_cast<const std::uint8_t*>(Words.data()), Width, Height,
                static_cast<std::ptrdiff_t>(Width) * 4, pdedit::pfXrgb32};
    }
};

double Distance(TPicturePoint a, TPicturePoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The followed line's two ends, ordered by x.
std::pair<TPicturePoint, TPicturePoint> Ends(const pdedit::TFollowResult& result) {
    TPicturePoint a = result.Centre.front();
    TPicturePoint b = result.Centre.back();
    if (a.X > b.X) {
        std::swap(a, b);
    }
    return {a, b};
}

pdedit::TFollowStop StopAt(const pdedit::TFollowResult& result, bool right) {
    const bool firstIsLeft = result.Centre.front().X <= result.Centre.back().X;
    // With right set, returns the stop of whichever stored end lies to the right: EndStop if
    // Centre runs left to right, else StartStop.
    return firstIsLeft == right ? result.EndStop : result.StartStop;
}

TEST(LineFollower, StopsWhereTheLineMeetsAnotherOrEnds) {
    struct Case {
        const char* Name;
        std::function<void(TCanvas32&)> Draw;
        TPicturePoint Click;
        TPicturePoint Left;  // where the ends should be
        pdedit::TFollowStop LeftStop;
        TPicturePoint Right;
        pdedit::TFollowStop RightStop;
    };
    const std::vector<Case> cases = {
        {"a crossing line",
         [](TCanvas32& c) {
             c.Stroke({20, 60}, {180, 60}, 2, 0);
             c.Stroke({120, 10}, {120, 110}, 2, 0);
         },
         {50, 60},
         {20, 60},
         pdedit::fsLineEnded,
         {120, 60},
         pdedit::fsJunction},
        {"a branch leaving at an angle",
         [](TCanvas32& c) {
             // The main line drops 0.25 per pixel, so the click (50, 72.5) lies on it and the
             // branch starts on it at (100, 60).
             c.Stroke({20, 80}, {180, 40}, 1.5, 0);
             c.Stroke({100, 60}, {160, 110}, 1.5, 0);
         },
         {50, 72.5},
         {20, 80},
         pdedit::fsLineEnded,
         {100, 60},
         pdedit::fsJunction},
        {"the picture's edge",
         [](TCanvas32& c) {
             // Runs past the 200-pixel-wide canvas, so the walk must stop at the last column; the
             // dark blue ink is not black.
             c.Stroke({30, 20}, {220, 100}, 2, 0x000080);
         },
         {80, 41},
         {30, 20},
         pdedit::fsLineEnded,
         {199, 91.7},
         pdedit::fsPictureEdge},
        {"a dashed line with small gaps",
         [](TCanvas32& c) {
             // Dashes 9 pixels long with 5-pixel gaps along x; the last starts at 160, so the far
             // end is expected near x 169.
             for (double x = 20; x < 170; x += 14) {
                 c.Stroke({x, 30 + 0.2 * x}, {x + 9, 30 + 0.2 * (x + 9)}, 2, 0);
             }
         },
         {24, 34.8},
         {20, 34},
         pdedit::fsLineEnded,
         {169, 63.8},
         pdedit::fsLineEnded},
        {"a black line across a red one",
         [](TCanvas32& c) {
             // The black vertical line crosses the red one, yet both ends of the red line are
             // expected to stop as plain line ends.
             c.Stroke({20, 50}, {180, 50}, 2, 0xD02020);
             c.Stroke({100, 10}, {100, 110}, 2, 0);
         },
         {40, 50},
         {20, 50},
         pdedit::fsLineEnded,
         {180, 50},
         pdedit::fsLineEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCanvas32 canvas(200, 120);
        c.Draw(canvas);
        const pdedit::TFollowResult result = pdedit::FollowLine(canvas.View(), c.Click);
        ASSERT_EQ(result.Failure, pdedit::ffNone);
        ASSERT_GE(result.Centre.size(), 2u);
        const auto [left, right] = Ends(result);
        // Ends may be off by up to 2.5 pixels, allowing for anti-aliasing and where the walk finds
        // the stroke's end.
        EXPECT_LT(Distance(left, c.Left), 2.5) << left.X << "," << left.Y;
        EXPECT_LT(Distance(right, c.Right), 2.5) << right.X << "," << right.Y;
        EXPECT_EQ(StopAt(result, false), c.LeftStop);
        EXPECT_EQ(StopAt(result, true), c.RightStop);
    }
}

TEST(LineFollower, StopsAtTheEdgeOfTheStopRegion) {
    TCanvas32 canvas(200, 120);
    canvas.Stroke({10, 60}, {190, 60}, 2, 0);
    pdedit::TFollowOptions options;
    // A rectangle from x 40 to 150 inside a line that runs from 10 to 190; both ends stop on its
    // edges.
    options.StopRegion = {{40, 20}, {150, 20}, {150, 100}, {40, 100}};
    const pdedit::TFollowResult result = pdedit::FollowLine(canvas.View(), {90, 60}, options);
    ASSERT_EQ(result.Failure, pdedit::ffNone);
    const auto [left, right] = Ends(result);
    EXPECT_NEAR(left.X, 40, 1);
    EXPECT_NEAR(right.X, 150, 1);
    EXPECT_EQ(result.StartStop, pdedit::fsFrame);
    EXPECT_EQ(result.EndStop, pdedit::fsFrame);
}

// A thin anti-aliased arc comes back as its centre line, and as few vertices within a pixel.
TEST(LineFollower, FollowsACurveOnItsCentre) {
    TCanvas32 canvas(240, 160);
    const TPicturePoint centre{120, 200};
    const double radius = 150;
    TPicturePoint previous{};
    for (int i = 0; i <= 120; ++i) {
        // Angles from -50 to 50 degrees in 120 steps; the arc's top lies at y 50, just above the
        // click.
        const double a = (-50 + i * 100.0 / 120) * 3.14159265358979 / 180;
        const TPicturePoint p{centre.X + radius * std::sin(a), centre.Y - radius * std::cos(a)};
        if (i > 0) {
            canvas.Stroke(previous, p, 1.5, 0x202020);
        }
        previous = p;
    }
    const pdedit::TFollowResult result = pdedit::FollowLine(canvas.View(), {120, 50.5});
    ASSERT_EQ(result.Failure, pdedit::ffNone);
    const auto offArc = [&](TPicturePoint p) { return std::abs(Distance(p, centre) - radius); };
    for (const TPicturePoint& p : result.Centre) {
        // Every centre point must lie within 0.6 pixels of the true radius.
        EXPECT_LT(offArc(p), 0.6) << p.X << "," << p.Y;
    }
    // The arc's chord, less a pixel or two at each end.
    EXPECT_GT(Distance(result.Centre.front(), result.Centre.back()), 2 * radius * 0.766 - 4);
    // Simplifying must keep fewer than a third of the centre points.
    EXPECT_LT(result.Polyline.size(), result.Centre.size() / 3);
    for (std::size_t i = 1; i < result.Polyline.size(); ++i) {
        const TPicturePoint a = result.Polyline[i - 1];
        const TPicturePoint b = result.Polyline[i];
        // The midpoint of each kept segment, where a chord strays farthest from the arc, stays
        // within 1.6 pixels.
        EXPECT_LT(offArc({(a.X + b.X) / 2, (a.Y + b.Y) / 2}), 1.6);
    }
}

TEST(LineFollower, RefusesClicksOffAnyLine) {
    TCanvas32 canvas(60, 40);
    canvas.Stroke({5, 20}, {55, 20}, 2, 0);
    // The line lies 15 pixels below the click.
    EXPECT_EQ(pdedit::FollowLine(canvas.View(), {30, 5}).Failure, pdedit::ffNoLine);
    EXPECT_EQ(pdedit::FollowLine(canvas.View(), {-3, 20}).Failure, pdedit::ffOutsidePicture);
    // y 40 equals the height, one past the last row.
    EXPECT_EQ(pdedit::FollowLine(canvas.View(), {30, 40}).Failure, pdedit::ffOutsidePicture);
    EXPECT_EQ(pdedit::FollowLine({}, {0, 0}).Failure, pdedit::ffOutsidePicture);

    // All ink, and no paper to tell a line from.
    const std::vector<std::uint8_t> black(4 * 5, 0);
    // A 4 by 5 grey picture with a stride of four bytes per row.
    const pdedit::TImageView view{black.data(), 4, 5, 4, pdedit::pfGrey8};
    EXPECT_EQ(pdedit::FollowLine(view, {1, 1}).Failure, pdedit::ffNoLine);
}

// Lines on the picture's very border and in tiny pictures: the walk reads only inside.
TEST(LineFollower, KeepsInsideTinyPictures) {
    for (int size : {1, 2, 3, 7}) {
        SCOPED_TRACE(size);
        // A row of a grey picture is size bytes long, so the stride equals the width.
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(size) * size, 255);
        for (int x = 0; x < size; ++x) {
            grey[static_cast<std::size_t>(x)] = 0;  // the top row
        }
        const pdedit::TImageView view{grey.data(), size, size, size, pdedit::pfGrey8};
        // Only where the points lie is checked; in these pictures the follower may report a line
        // or fail.
        const pdedit::TFollowResult result = pdedit::FollowLine(view, {0, 0});
        for (const TPicturePoint& p : result.Centre) {
            EXPECT_TRUE(p.X >= 0 && p.Y >= 0 && p.X <= size - 1 && p.Y <= size - 1);
        }
    }
}

TEST(LineFollower, SimplifiesWithinTheTolerance) {
    struct Case {
        std::vector<TPicturePoint> Line;
        double Tolerance;
        std::vector<TPicturePoint> Kept;
    };
    const std::vector<Case> cases = {
        {{}, 1, {}},
        {{{0, 0}, {5, 0}}, 1, {{0, 0}, {5, 0}}},
        {{{0, 0}, {5, 0.9}, {10, 0}}, 1, {{0, 0}, {10, 0}}},
        {{{0, 0}, {5, 1.1}, {10, 0}}, 1, {{0, 0}, {5, 1.1}, {10, 0}}},
        {{{0, 0}, {4, 0.2}, {8, 0}, {8, 4.1}, {8, 8}}, 0.5, {{0, 0}, {8, 0}, {8, 8}}},
        // A closed line keeps the vertex farthest from its coincident ends.
        {{{0, 0}, {4, 4}, {2, 2.5}, {0, 0}}, 1, {{0, 0}, {4, 4}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const auto kept = pdedit::SimplifyPolyline(c.Line, c.Tolerance);
        ASSERT_EQ(kept.size(), c.Kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_DOUBLE_EQ(kept[i].X, c.Kept[i].X);
            EXPECT_DOUBLE_EQ(kept[i].Y, c.Kept[i].Y);
        }
    }
}

}  // namespace
