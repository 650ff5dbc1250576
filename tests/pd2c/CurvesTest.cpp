#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "numeric/Spl.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Rounding.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TSplinePoint;
using picture_test::Sep;

// The curves layer on its own, on a white picture of the given size.
platform::TBitmap DrawCurvesOn(const pd2c::TPlotMapping& mapping, int width, int height,
                               const std::vector<TSplinePoint>& points) {
    std::vector<double> x;
    std::vector<double> y;
    for (const TSplinePoint& p : points) {
        x.push_back(p.X);
        y.push_back(p.Y);
    }
    platform::TBitmap picture = picture_test::WhitePicture(width, height);
    pd2c::DrawCurves(picture.Canvas(), mapping, {x, y});
    return picture;
}

// A picture of 520 x 466 whose plot is 400 x 346 at (59, 59), as a control of that size without
// the side area lays it out. With the full view C 0..100 and T 0..1730 a diagram point lands on
// x = 59 + 4 C, y = 59 + (1730 - T) / 5. The zoom window C 25..50, T 730..1230 is then the
// full-view square 159..259 x 159..259, magnified by 4 across and 3.46 down:
//   X' = round((x - 159) * 4) + 59,     onto 59 below 62 and onto 459 above 456;
//   Y' = round((y - 159) * 3.46) + 59,  onto 59 below 62 and onto 405 above 402.
class CurvesPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        mapping.Plot = {59, 59, 400, 346};
        mapping.C = mapping.FullC = {0, 100};
        mapping.T = mapping.FullT = {0, 1730};
    }

    void ZoomIn() {
        mapping.C = {25, 50};
        mapping.T = {730, 1230};
        mapping.Zoom = pd2c::ZoomWindowOf(mapping, mapping.C, mapping.T);
        ASSERT_DOUBLE_EQ(mapping.Zoom->Left, 159);
        ASSERT_DOUBLE_EQ(mapping.Zoom->Right, 259);
        ASSERT_DOUBLE_EQ(mapping.Zoom->Top, 159);
        ASSERT_DOUBLE_EQ(mapping.Zoom->Bottom, 259);
    }

    platform::TBitmap Draw(const std::vector<TSplinePoint>& points) const {
        return DrawCurvesOn(mapping, Width, Height, points);
    }
    platform::TBitmap White() const { return picture_test::WhitePicture(Width, Height); }

    static constexpr int Width = 520;
    static constexpr int Height = 466;
    pd2c::TPlotMapping mapping;
};

// The knots in full-view pixels, 1-based as the spline takes them.
struct PixelKnots {
    double X[numeric::SplineMaxKnots + 1] = {};
    double Y[numeric::SplineMaxKnots + 1] = {};
    int n = 0;
};

PixelKnots ToPixels(const pd2c::TPlotMapping& m, const std::vector<TSplinePoint>& points) {
    PixelKnots k;
    for (const TSplinePoint& p : points) {
        ++k.n;
        k.X[k.n] = m.FullX(p.X);
        k.Y[k.n] = m.FullY(p.Y);
    }
    return k;
}

// The reference for "straight": the knots rounded and joined by plain canvas lines.
platform::TBitmap StraightReference(const pd2c::TPlotMapping& m, int width, int height,
                                    const std::vector<TSplinePoint>& points) {
    platform::TBitmap picture = picture_test::WhitePicture(width, height);
    platform::TCanvas& canvas = picture.Canvas();
    const PixelKnots k = ToPixels(m, points);
    canvas.MoveTo(platform::RoundEven(k.X[1]), platform::RoundEven(k.Y[1]));
    for (int i = 2; i <= k.n; ++i) {
        canvas.LineTo(platform::RoundEven(k.X[i]), platform::RoundEven(k.Y[i]));
    }
    return picture;
}

// The pixels of the spline points between the knots, at 1/6 .. 5/6 of each interval.
std::vector<platform::TPoint> SplinePixels(const pd2c::TPlotMapping& mapping,
                                           const std::vector<TSplinePoint>& points) {
    PixelKnots k = ToPixels(mapping, points);
    double T[101] = {};
    double Out[101] = {};
    int m = 0;
    for (int i = 2; i <= k.n; ++i) {
        for (int j = 1; j <= 5; ++j) {
            T[++m] = k.X[i - 1] + (k.X[i] - k.X[i - 1]) * j / 6;
        }
    }
    std::uint8_t err = 255;
    numeric::CubicSpline(k.n, k.X, k.Y, err, Out, T, m);
    EXPECT_EQ(err, numeric::SplineOk);
    std::vector<platform::TPoint> pixels;
    for (int i = 1; i <= m && err == numeric::SplineOk; ++i) {
        pixels.push_back({platform::RoundEven(T[i]), platform::RoundEven(Out[i])});
    }
    return pixels;
}

void ExpectAllBlack(const platform::TBitmap& picture, const std::vector<platform::TPoint>& at) {
    for (const platform::TPoint& p : at) {
        EXPECT_TRUE(picture_test::IsBlack(picture, p.X, p.Y)) << "(" << p.X << ", " << p.Y << ")";
    }
}

// True when every black pixel of a lies within one pixel of a black pixel of b.
bool BlackWithinOnePixel(const platform::TBitmap& a, const platform::TBitmap& b) {
    for (const platform::TPoint& p : picture_test::BlackPixels(a)) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                near = picture_test::IsBlack(b, p.X + dx, p.Y + dy);
            }
        }
        if (!near) {
            return false;
        }
    }
    return true;
}

// The application's set-up at 1024 x 768; each polyline of the built-in data drawn on its own.
TEST(CurvesBuiltin, SmoothesPolylinesWithRoomForASplineAndDrawsTheOthersStraight) {
    pd2c::TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetSize(1024, 768);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    const auto polylines = picture_test::BuiltinPolylines();
    ASSERT_EQ(polylines.size(), 9u);

    enum Kind { Smoothed, Straight, Vertical };
    const Kind kinds[] = {Smoothed, Smoothed, Smoothed, Smoothed, Straight,
                          Vertical, Smoothed, Straight, Vertical};
    for (std::size_t p = 0; p < polylines.size(); ++p) {
        SCOPED_TRACE("polyline " + std::to_string(p + 1));
        const auto& points = polylines[p];
        const platform::TBitmap picture = DrawCurvesOn(m, 1024, 768, points);
        const platform::TBitmap straight = StraightReference(m, 1024, 768, points);
        const std::string difference = platform::testing::Difference(picture, straight);

        if (kinds[p] == Smoothed) {
            EXPECT_FALSE(difference.empty()) << "drawn as straight segments";
            ExpectAllBlack(picture, SplinePixels(m, points));
            continue;
        }
        EXPECT_EQ(difference, "");
        if (kinds[p] == Vertical) {
            const int x = platform::RoundEven(m.FullX(points.front().X));
            const int top = platform::RoundEven(m.FullY(points.front().Y));
            const int bottom = platform::RoundEven(m.FullY(points.back().Y));
            for (int y = top; y < bottom; ++y) {
                EXPECT_TRUE(picture_test::IsBlack(picture, x, y)) << "y = " << y;
            }
            const auto black = picture_test::BlackPixels(picture);
            EXPECT_EQ(black.size(), static_cast<std::size_t>(bottom - top));
            EXPECT_TRUE(std::all_of(black.begin(), black.end(),
                                    [x](platform::TPoint b) { return b.X == x; }));
        }
    }
}

// Separators end a polyline, the end of the data ends the last one: the whole data set draws
// what its polylines draw one by one.
TEST(CurvesBuiltin, WholeDataSetDrawsExactlyItsPolylines) {
    pd2c::TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetSize(1024, 768);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    // The control's own copy of the data, up to its last index (the spare entry is not data).
    const auto used = static_cast<std::size_t>(dig.CurveLastIndex()) + 1;
    platform::TBitmap whole = picture_test::WhitePicture(1024, 768);
    pd2c::DrawCurves(whole.Canvas(), m,
                     {std::span(dig.CurveX()).first(used), std::span(dig.CurveY()).first(used)});

    platform::TBitmap separately = picture_test::WhitePicture(1024, 768);
    for (const auto& points : picture_test::BuiltinPolylines()) {
        separately = picture_test::BlackUnion(separately, DrawCurvesOn(m, 1024, 768, points));
    }
    EXPECT_EQ(platform::testing::Difference(whole, separately), "");
}

TEST_F(CurvesPicture, PolylineListedRightToLeftIsSmoothedLikeLeftToRight) {
    const std::vector<TSplinePoint> forward = {{5, 585},  {7.5, 635}, {10, 665}, {15, 700},
                                               {20, 728}, {25, 753},  {30, 775}, {65, 900}};
    const std::vector<TSplinePoint> backward(forward.rbegin(), forward.rend());
    const platform::TBitmap left = Draw(forward);
    const platform::TBitmap right = Draw(backward);

    ExpectAllBlack(right, SplinePixels(mapping, forward));
    ExpectAllBlack(left, SplinePixels(mapping, forward));
    // Only the rasterising direction and the left-out last pixel may differ.
    EXPECT_TRUE(BlackWithinOnePixel(left, right));
    EXPECT_TRUE(BlackWithinOnePixel(right, left));
    EXPECT_NE(
        platform::testing::Difference(right, StraightReference(mapping, Width, Height, backward)),
        "");
}

TEST_F(CurvesPicture, PolylineGoingBackAndForthInXIsDrawnStraight) {
    const std::vector<TSplinePoint> zigzag = {{10, 500}, {30, 800}, {20, 1100}, {40, 1300}};
    EXPECT_EQ(platform::testing::Difference(Draw(zigzag),
                                            StraightReference(mapping, Width, Height, zigzag)),
              "");
}

// A polyline or a run of separators with fewer than two points between them draws nothing and
// leaves no pen position behind for the next polyline.
TEST_F(CurvesPicture, ShortRunsDrawNothingAndTheNextPolylineStartsFresh) {
    const std::vector<TSplinePoint> a = {{10, 1000}, {20, 1100}};
    const std::vector<TSplinePoint> b = {{50, 1100}, {60, 1300}};
    const platform::TBitmap pictureA = Draw(a);
    const platform::TBitmap pictureB = Draw(b);
    const platform::TBitmap both = picture_test::BlackUnion(pictureA, pictureB);
    const platform::TBitmap nothing = White();

    struct Row {
        std::string name;
        std::vector<TSplinePoint> points;
        const platform::TBitmap& expected;
    };
    const std::vector<Row> rows = {
        {"single point only", {{10, 1000}}, nothing},
        {"single point, then separator", {{10, 1000}, {Sep, Sep}}, nothing},
        {"separators only", {{Sep, Sep}, {Sep, Sep}, {Sep, Sep}}, nothing},
        {"single point before a polyline",
         {{Sep, Sep}, {30, 700}, {Sep, Sep}, {50, 1100}, {60, 1300}},
         pictureB},
        {"single point after a polyline",
         {{50, 1100}, {60, 1300}, {Sep, Sep}, {30, 700}},
         pictureB},
        {"two separators between polylines",
         {{10, 1000}, {20, 1100}, {Sep, Sep}, {Sep, Sep}, {50, 1100}, {60, 1300}},
         both},
        {"separator at the end", {{50, 1100}, {60, 1300}, {Sep, Sep}}, pictureB},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::testing::Difference(Draw(row.points), row.expected), "");
    }
}

// Longer polylines than the spline takes go in pieces of 10 points that share their joints.
TEST_F(CurvesPicture, PolylineOfFifteenPointsIsDrawnCompletelyInPieces) {
    std::vector<TSplinePoint> points;
    for (int i = 0; i < 15; ++i) {
        points.push_back(
            {5.0f + 6.0f * static_cast<float>(i),
             300.0f + 80.0f * static_cast<float>(i) - 3.0f * static_cast<float>(i * i)});
    }
    const platform::TBitmap whole = Draw(points);
    const std::vector<TSplinePoint> first(points.begin(), points.begin() + 10);
    const std::vector<TSplinePoint> rest(points.begin() + 9, points.end());
    const platform::TBitmap pieces = picture_test::BlackUnion(Draw(first), Draw(rest));

    EXPECT_EQ(platform::testing::Difference(whole, pieces), "");
    ExpectAllBlack(whole, SplinePixels(mapping, first));
    ExpectAllBlack(whole, SplinePixels(mapping, rest));
}

TEST_F(CurvesPicture, NonFiniteOrHugePointsNeitherCrashNorDrawOutsideTheirSegments) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<TSplinePoint> good = {{60, 1100}, {70, 1300}};
    const platform::TBitmap goodOnly = Draw(good);

    for (const float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        const platform::TBitmap picture =
            Draw({{10, 1000}, {bad, 1100}, {30, 1200}, {Sep, Sep}, {60, 1100}, {70, 1300}});
        // The bad polyline may draw between its finite points, all inside the plot, never
        // towards the edge of the picture where a non-finite coordinate would round.
        for (const platform::TPoint& p : picture_test::BlackPixels(picture)) {
            EXPECT_TRUE(p.X >= 59 && p.X <= 459 && p.Y >= 59 && p.Y <= 405)
                << "(" << p.X << ", " << p.Y << ")";
        }
        for (const platform::TPoint& p : picture_test::BlackPixels(goodOnly)) {
            EXPECT_TRUE(picture_test::IsBlack(picture, p.X, p.Y));
        }
    }
    const platform::TBitmap huge = Draw({{10, 1000}, {3e38f, 1100}, {Sep, Sep}, {60, 1100}});
    EXPECT_TRUE(picture_test::IsBlack(huge, 99, 205));
}

TEST_F(CurvesPicture, ZoomedInPenIsTwoPixelsWideAndCurvesAreCutAtTheWindow) {
    const std::vector<TSplinePoint> line = {{10, 980}, {90, 980}};
    const platform::TBitmap unzoomed = Draw(line);
    // Full view: y = 59 + 750 / 5 = 209, from x = 99 to 419.
    EXPECT_TRUE(picture_test::IsBlack(unzoomed, 300, 209));
    EXPECT_FALSE(picture_test::IsBlack(unzoomed, 300, 208));
    EXPECT_FALSE(picture_test::IsBlack(unzoomed, 300, 210));

    ZoomIn();
    const platform::TBitmap zoomed = Draw(line);
    // Zoomed: y' = round(50 * 3.46) + 59 = 232, cut at both window edges, so it spans the plot.
    for (int x = 59; x < 459; ++x) {
        int rows = 0;
        for (int y = 200; y < 260; ++y) {
            rows += picture_test::IsBlack(zoomed, x, y) ? 1 : 0;
        }
        EXPECT_EQ(rows, 2) << "x = " << x;
        EXPECT_TRUE(picture_test::IsBlack(zoomed, x, 232)) << "x = " << x;
    }
    for (const platform::TPoint& p : picture_test::BlackPixels(zoomed)) {
        EXPECT_TRUE(p.X >= 57 && p.X <= 461 && (p.Y == 231 || p.Y == 232))
            << "(" << p.X << ", " << p.Y << ")";
    }
}

// The curve starts at full-view (219, 159.6), 0.6 pixel inside the window's top: it maps to
// y' = round(0.6 * 3.46) + 59 = 61, less than 3 pixels below the plot's top, so onto y' = 59.
TEST_F(CurvesPicture, ZoomedInEndNearThePlotEdgeIsDrawnOntoTheEdge) {
    ZoomIn();
    const platform::TBitmap picture = Draw({{40, 1227}, {45, 1000}});
    EXPECT_TRUE(picture_test::IsBlack(picture, 299, 59));
    EXPECT_TRUE(picture_test::IsBlack(picture, 299, 60));
}

// Window 159..259 x 159..259 as in the fixture; expected ends worked by hand from the steps:
// candidates on top, right, bottom, left in that order; the first two accepted become start
// and end; with one, the end is the first segment end strictly inside; with none, each segment
// end within the window widened by one pixel.
// The zoomed view's unrounded positions, which the curves are drawn from so that a scaled canvas
// places them on its own pixels, round at scale 1 to ClipSegment's whole pixels: inside they keep
// their fraction; snapped onto an edge, or at a half (which rounds to even before the plot's odd
// origin is added, and would round the other way after), they are that whole pixel.
TEST_F(CurvesPicture, UnroundedZoomPositionsRoundToTheZoomedPixels) {
    ZoomIn();
    int fractional = 0;
    for (double v = 150; v <= 270; v += 0.1) {
        const double x = mapping.ZoomXUnrounded(v);
        ASSERT_EQ(platform::RoundEven(x), mapping.ZoomX(v)) << v;
        ASSERT_EQ(platform::RoundEven(mapping.ZoomYUnrounded(v)), mapping.ZoomY(v)) << v;
        fractional += x != std::floor(x) ? 1 : 0;
    }
    EXPECT_GT(fractional, 500);
    EXPECT_EQ(mapping.ZoomXUnrounded(159.5), 59.0) << "snapped onto the left edge";
    EXPECT_EQ(mapping.ZoomXUnrounded(258.9), 459.0) << "snapped onto the right edge";
    EXPECT_EQ(mapping.ZoomXUnrounded(162.125), 71.0) << "12.5 rounds to 12, 71.5 would to 72";
    EXPECT_DOUBLE_EQ(mapping.ZoomXUnrounded(200.1), 59 + (200.1 - 159) * 4);
}

TEST_F(CurvesPicture, ClipSegmentKeepsThePartInsideTheZoomWindow) {
    ZoomIn();
    struct Row {
        std::string name;
        pd2c::TPixelPoint p1;
        pd2c::TPixelPoint p2;
        std::optional<pd2c::TClippedSegment> expected;
    };
    using S = pd2c::TClippedSegment;
    const std::vector<Row> rows = {
        // (40, 30) and (50, 70) pixels into the window: (160 + 59, 103.8 + 59) rounded ...
        {"inside", {169, 189}, {209, 229}, S{99, 163, 259, 301}},
        // y = 0.5 x - 94.5 leaves through the right edge at (259, 224); the end is P1.
        {"leaving right", {229, 209}, {289, 239}, S{459, 284, 339, 232}},
        {"entering right", {289, 239}, {229, 209}, S{459, 284, 339, 232}},
        {"outside", {100, 100}, {120, 300}, std::nullopt},
        {"horizontal across", {139, 209}, {279, 209}, S{459, 232, 59, 232}},
        {"vertical across", {209, 100}, {209, 300}, S{259, 59, 259, 405}},
        {"vertical across upwards", {209, 300}, {209, 100}, S{259, 59, 259, 405}},
        // y = 499 - x crosses the right edge at (259, 240), found before the bottom one at
        // (240, 259), whichever way the segment runs.
        {"across the bottom-right corner", {220, 279}, {279, 220}, S{459, 339, 383, 405}},
        {"across the bottom-right corner backwards", {279, 220}, {220, 279}, S{459, 339, 383, 405}},
        // The left edge is crossed at (159, 209); P1 is not strictly inside, P2 is.
        {"start within the one-pixel margin", {158.5, 209}, {200, 209}, S{59, 232, 223, 232}},
        // Crosses the top edge at x = 264 and the right edge at y = 154, both beyond the margin.
        {"passing outside a corner", {255, 150}, {265, 160}, std::nullopt},
        // x = 259.5 lies on the top and bottom edges extended by one pixel.
        {"vertical in the margin", {259.5, 140}, {259.5, 300}, S{459, 59, 459, 405}},
        {"vertical beyond the margin", {260.5, 140}, {260.5, 300}, std::nullopt},
        // No crossing inside the segment; both ends lie in the widened window.
        {"steep inside the margin", {158.5, 200}, {158.7, 220}, S{59, 201, 59, 270}},
        // 0.6 pixel inside maps 2 pixels inside the plot (61): snapped to the edge; 0.75 maps to
        // 62, which stays.
        {"snapped onto the left edge", {159.6, 200}, {200, 200}, S{59, 201, 223, 201}},
        {"3 pixels inside stays", {159.75, 200}, {200, 200}, S{62, 201, 223, 201}},
        // y' = round(99.5 * 3.46) + 59 = 403, beyond 405 - 3.
        {"snapped onto the bottom edge", {200, 258.5}, {200, 200}, S{223, 405, 223, 201}},
        {"zero length inside", {200, 200}, {200, 200}, S{223, 201, 223, 201}},
        {"zero length outside", {100, 200}, {100, 200}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto clipped = pd2c::ClipSegment(mapping, row.p1, row.p2);
        ASSERT_EQ(clipped.has_value(), row.expected.has_value());
        if (clipped) {
            EXPECT_EQ(clipped->X1, row.expected->X1);
            EXPECT_EQ(clipped->Y1, row.expected->Y1);
            EXPECT_EQ(clipped->X2, row.expected->X2);
            EXPECT_EQ(clipped->Y2, row.expected->Y2);
        }
    }
}

TEST(CurvesPaint, WithoutDrawSplinesNoBoundaryIsDrawn) {
    for (const bool drawSplines : {false, true}) {
        SCOPED_TRACE(drawSplines);
        pd2c::TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);
        dig.SetDrawSplines(drawSplines);
        dig.SetSize(800, 600);
        dig.Update();
        int black = 0;
        for (int y = dig.PlotTop() + 2; y < dig.PlotTop() + dig.PlotHeight() - 2; ++y) {
            for (int x = dig.PlotLeft() + 2; x < dig.PlotLeft() + dig.PlotWidth() - 2; ++x) {
                black += picture_test::IsBlack(dig.Screen(), x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(black > 0, drawSplines);
    }
}

}  // namespace
