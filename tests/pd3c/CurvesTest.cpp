#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Rounding.h"
#include "support/PictureCompare.h"
#include "support/TernaryPictures.h"

namespace {

using platform::TBitmap;
using platform::TPoint;

constexpr double Sep = -1;

// The 800 x 600 layout: Left 60, Top 83, Width 500, Height 433, base row 516.
pd3c::TTriangleMapping FullMapping() {
    pd3c::TTriangleMapping m;
    m.Tri = {60, 83, 500, 433};
    return m;
}

struct Point {
    double A;
    double B;
};

// The curve layer alone, on white, for a list of (A, B) points with A = -1 between polylines.
TBitmap Curves(const pd3c::TTriangleMapping& m, const std::vector<Point>& points) {
    std::vector<double> a;
    std::vector<double> b;
    for (const Point& p : points) {
        a.push_back(p.A);
        b.push_back(p.B);
    }
    TBitmap picture = platform::testing::Filled(800, 600, platform::clWhite);
    pd3c::DrawCurves(picture.Canvas(), m, {a, b});
    return picture;
}

TBitmap Lines(const std::vector<std::vector<TPoint>>& polylines) {
    TBitmap picture = platform::testing::Filled(800, 600, platform::clWhite);
    for (const std::vector<TPoint>& line : polylines) {
        picture.Canvas().MoveTo(line.front().X, line.front().Y);
        for (std::size_t i = 1; i < line.size(); ++i) {
            picture.Canvas().LineTo(line[i].X, line[i].Y);
        }
    }
    return picture;
}

std::vector<TPoint> BlackPixels(const TBitmap& picture) {
    std::vector<TPoint> found;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Canvas().Pixel(x, y) == platform::clBlack) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

int BlackCount(const TBitmap& picture) {
    return platform::testing::CountPixels(picture, platform::clBlack);
}

bool BlackNear(const TBitmap& picture, double x, double y, int radius) {
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (picture.Canvas().Pixel(cx + dx, cy + dy) == platform::clBlack) {
                return true;
            }
        }
    }
    return false;
}

// E (35, 30) lies at (310.06, 386.1) and E_AB (55, 45) at (172.64, 321.15): a straight
// boundary between them.
constexpr Point E{35, 30};
constexpr Point EAB{55, 45};
constexpr Point EBC{0, 40};

// ---- Full view
// -----------------------------------------------------------------------------------

// Every black pixel lies on the segment E - E_AB (within a pixel), and the segment is covered
// from end to end: the first polyline starts at its first point, not at the pen's old place.
TEST(Curves, FirstPolylineWithoutALeadingSeparatorStartsAtItsFirstPoint) {
    const pd3c::TTriangleMapping m = FullMapping();
    const TBitmap picture = Curves(m, {E, EAB});
    const pd3c::TPixelPoint from = m.FullPoint(E.A, E.B);
    const pd3c::TPixelPoint to = m.FullPoint(EAB.A, EAB.B);
    for (const TPoint& p : BlackPixels(picture)) {
        ASSERT_LE(ternary_picture::SegmentDistance(p.X, p.Y, from, to), 1.0) << p.X << ", " << p.Y;
    }
    for (double t = 0; t <= 0.99; t += 0.01) {
        ASSERT_TRUE(
            BlackNear(picture, from.X + t * (to.X - from.X), from.Y + t * (to.Y - from.Y), 1))
            << t;
    }
    EXPECT_EQ(platform::testing::Difference(picture, Curves(m, {{Sep, Sep}, E, EAB})), "");
}

TEST(Curves, SeparatorsAloneOrDoubledAreHarmless) {
    const pd3c::TTriangleMapping m = FullMapping();
    const TBitmap once = Curves(m, {E, EAB, {Sep, Sep}, E, EBC});
    const struct {
        const char* Name;
        std::vector<Point> Points;
    } rows[] = {
        {"doubled between", {E, EAB, {Sep, Sep}, {Sep, Sep}, E, EBC}},
        {"leading and trailing", {{Sep, Sep}, {Sep, Sep}, E, EAB, {Sep, Sep}, E, EBC, {Sep, Sep}}},
        {"a separator's B is ignored", {E, EAB, {Sep, 77}, E, EBC}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(platform::testing::Difference(Curves(m, row.Points), once), "");
    }
    EXPECT_EQ(BlackCount(Curves(m, {{Sep, Sep}, {Sep, Sep}})), 0);
}

// A polyline of one point draws nothing and is not joined to the next one.
TEST(Curves, SinglePointPolylineDrawsNothing) {
    const pd3c::TTriangleMapping m = FullMapping();
    const TBitmap withSingle = Curves(m, {E, EAB, {Sep, Sep}, {20, 20}, {Sep, Sep}, E, EBC});
    EXPECT_EQ(platform::testing::Difference(withSingle, Curves(m, {E, EAB, {Sep, Sep}, E, EBC})),
              "");
    EXPECT_EQ(BlackCount(Curves(m, {{20, 20}})), 0);
    EXPECT_EQ(BlackCount(Curves(m, {{20, 20}, {Sep, Sep}})), 0);
}

// (30, 20), (50, 20), (30, 40) run left, then right: no spline, straight lines through the
// rounded points. Row 0.8 * 433 + 83 = 429.4 meets the left side at 86.6 / s / 2 + 60 = 110.0,
// so (30, 20) lies at x 110 + 250 and (50, 20) at 110 + 150; row 342.8 meets it at 160.0,
// so (30, 40) lies at 160 + 150.
TEST(Curves, PolylineThatTurnsBackIsDrawnStraightThroughItsRoundedPoints) {
    const TBitmap picture = Curves(FullMapping(), {{30, 20}, {50, 20}, {30, 40}});
    EXPECT_EQ(platform::testing::Difference(picture, Lines({{{360, 429}, {260, 429}, {310, 343}}})),
              "");
}

// CurveLastIndex 0 draws nothing, even when entry 0 is a point.
TEST(Curves, SingleEntryDrawsNothing) {
    EXPECT_EQ(BlackCount(Curves(FullMapping(), {E})), 0);
    pd3c::TPD3cDig dig;
    dig.SetGridType(pd3c::gtOutsideScale);
    dig.SetSize(800, 600);
    dig.Update();
    const TBitmap without = dig.Screen();
    dig.SetSplinesData({{{35, 30}, {55, 45}}, 0});
    ASSERT_EQ(dig.CurveLastIndex(), 0);
    dig.SetDrawSplines(true);
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), without), "");
}

// Whether the drawn black pixels join `from` to `to` through 8-connected neighbours.
bool Connected(const TBitmap& picture, TPoint from, TPoint to) {
    std::set<std::pair<int, int>> seen;
    std::queue<TPoint> open;
    open.push(from);
    seen.insert({from.X, from.Y});
    while (!open.empty()) {
        const TPoint p = open.front();
        open.pop();
        if (std::abs(p.X - to.X) <= 1 && std::abs(p.Y - to.Y) <= 1) {
            return true;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const TPoint q{p.X + dx, p.Y + dy};
                if (picture.Canvas().Pixel(q.X, q.Y) == platform::clBlack &&
                    seen.insert({q.X, q.Y}).second) {
                    open.push(q);
                }
            }
        }
    }
    return false;
}

// More points than the spline takes (10) are drawn in pieces that share their joints: the
// whole polyline, every point on it and nothing off it.
TEST(Curves, PolylineLongerThanTenPointsIsDrawnWhole) {
    const pd3c::TTriangleMapping m = FullMapping();
    const struct {
        const char* Name;
        int Count;
    } rows[] = {{"10 points", 10}, {"11 points", 11}, {"19 points", 19}, {"25 points", 25}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Evenly along E - E_AB: one straight line however it is split.
        std::vector<Point> straight;
        for (int k = 0; k < row.Count; ++k) {
            const double t = k / (row.Count - 1.0);
            straight.push_back({E.A + t * (EAB.A - E.A), E.B + t * (EAB.B - E.B)});
        }
        const TBitmap picture = Curves(m, straight);
        const pd3c::TPixelPoint from = m.FullPoint(E.A, E.B);
        const pd3c::TPixelPoint to = m.FullPoint(EAB.A, EAB.B);
        for (const TPoint& p : BlackPixels(picture)) {
            ASSERT_LE(ternary_picture::SegmentDistance(p.X, p.Y, from, to), 1.0)
                << p.X << ", " << p.Y;
        }
        EXPECT_TRUE(Connected(picture, m.FullPixel(E.A, E.B), m.FullPixel(EAB.A, EAB.B)));
        // A wavy line rising to the right, x increasing: each point is reached, and the
        // first joins the last.
        std::vector<Point> wavy;
        for (int k = 0; k < row.Count; ++k) {
            wavy.push_back({70.0 - 60.0 * k / row.Count, 20 + 5 * std::sin(k * 0.7)});
        }
        const TBitmap wave = Curves(m, wavy);
        for (const Point& p : wavy) {
            const pd3c::TPixelPoint at = m.FullPoint(p.A, p.B);
            EXPECT_TRUE(BlackNear(wave, at.X, at.Y, 1)) << p.A << ", " << p.B;
        }
        EXPECT_TRUE(Connected(wave, m.FullPixel(wavy.front().A, wavy.front().B),
                              m.FullPixel(wavy.back().A, wavy.back().B)));
    }
}

// ---- Zoomed in
// -----------------------------------------------------------------------------------

// The window (50, 20, 30), (10, 60, 30), (10, 20, 70) at 800 x 600 in full-view pixels (see the
// layout tests): LeftX 260.9985, RightX 458.9985, ApexX 359.9985, BottomY 429.4,
// ApexY 257.932, Factor 500 / 198 = 2.52525; the left edge y = -1.732 x + 881.4495, the right
// edge y = 1.732 x - 365.5855. A point inside maps to (Round((x - 260.9985) F) + 60,
// Round((y - 257.932) F) + 83).
pd3c::TTriangleMapping ZoomedMapping() {
    return ternary_picture::ZoomedMapping({60, 83, 500, 433}, ternary_picture::Window(10, 20, 30));
}

struct ClipRow {
    const char* Name;
    pd3c::TPixelPoint P1;
    pd3c::TPixelPoint P2;
    std::optional<pd3c::TClippedSegment> Expected;
};

TEST(ZoomedCurves, ClipSegmentKeepsThePartInsideTheWindow) {
    using S = pd3c::TClippedSegment;
    const ClipRow rows[] = {
        // Both ends inside (row 400 spans 277.97 .. 442.02, row 380 289.52 .. 430.48) and no
        // crossing within the segment: (69.0015 F, 142.068 F) = (174.25, 358.76) and
        // (109.0015 F, 122.068 F) = (275.26, 308.25).
        {"inside", {330, 400}, {370, 380}, S{{234, 442}, {335, 391}}},
        // y = 1.2 x + 80 crosses the left edge at x = (80 - 881.4495) / (-1.732 - 1.2) =
        // 273.3457, y = 408.0148, and the bottom at x = (80 - 429.4) / -1.2 = 291.1667:
        // (12.3471 F, 150.0828 F) = (31.18, 379.00) and (30.1681 F, 171.468 F) = (76.18, 433).
        {"from the left edge to the bottom", {250, 380}, {300, 440}, S{{91, 462}, {136, 516}}},
        {"from the bottom to the left edge", {300, 440}, {250, 380}, S{{91, 462}, {136, 516}}},
        // Row 350 crosses the left edge at (350 - 881.4495) / -1.732 = 306.8415 and the right
        // at (350 + 365.5855) / 1.732 = 413.1556; parallel to the bottom.
        {"across from the left edge to the right",
         {200, 350},
         {500, 350},
         S{{176, 315}, {444, 315}}},
        // The same near the apex, row 270: 353.0309 and 366.9662.
        {"across below the apex", {340, 270}, {380, 270}, S{{292, 113}, {328, 113}}},
        // Row 320 crosses the right edge at 395.8346 (134.836 F = 340.5); the inside end stays.
        {"leaving through the right edge", {370, 320}, {450, 320}, S{{400, 240}, {335, 240}}},
        {"entering through the right edge", {450, 320}, {370, 320}, S{{400, 240}, {335, 240}}},
        // A vertical segment meets the left edge at y = -1.732 * 330 + 881.4495 = 309.8895 and
        // the bottom at 429.4; the right edge's crossing (x 330 < ApexX) does not count.
        {"vertical from the left edge to the bottom",
         {330, 200},
         {330, 500},
         S{{234, 214}, {234, 516}}},
        {"outside", {100, 100}, {150, 200}, std::nullopt},
        {"below the window", {270, 440}, {450, 440}, std::nullopt},
        {"zero length inside", {330, 380}, {330, 380}, S{{234, 391}, {234, 391}}},
        {"zero length outside", {100, 380}, {100, 380}, std::nullopt},
    };
    const pd3c::TTriangleMapping m = ZoomedMapping();
    for (const ClipRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(pd3c::ClipSegment(m, row.P1, row.P2), row.Expected);
    }
    EXPECT_FALSE(pd3c::ClipSegment(FullMapping(), {330, 400}, {370, 380})) << "not zoomed in";
}

// The segments drawn are the clipped ones before rounding: each end rounds (halves to even) to
// ClipSegment's, so scale 1 draws the same pixels, while a finer canvas gets the fraction.
TEST(ZoomedCurves, ViewSegmentsRoundToTheClippedSegments) {
    const pd3c::TTriangleMapping m = ZoomedMapping();
    int fractional = 0;
    for (double y = 250; y <= 440; y += 7.3) {
        for (double x = 240; x <= 480; x += 9.1) {
            const pd3c::TPixelPoint from{x, y};
            const pd3c::TPixelPoint to{x + 23.7, y + 11.9};
            const auto clipped = pd3c::ClipSegment(m, from, to);
            const auto view = pd3c::ViewSegment(m, from, to);
            ASSERT_EQ(clipped.has_value(), view.has_value()) << x << "," << y;
            if (!clipped) {
                continue;
            }
            const pd3c::TClippedSegment rounded{
                {platform::RoundEven(view->From.X), platform::RoundEven(view->From.Y)},
                {platform::RoundEven(view->To.X), platform::RoundEven(view->To.Y)}};
            ASSERT_EQ(rounded, *clipped) << x << "," << y;
            fractional += view->From.X != std::floor(view->From.X) ? 1 : 0;
        }
    }
    EXPECT_GT(fractional, 100);
    // Not zoomed in, a segment is drawn as it is.
    const auto full = pd3c::ViewSegment(FullMapping(), {330.4, 400.6}, {370.2, 380.9});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->From.X, 330.4);
    EXPECT_EQ(full->To.Y, 380.9);
}

// While zoomed in, the boundary E - E_AB leaves the window through its left edge (at C = 30:
// t = 1/7 of the way, (37.857, 32.143)), and E - E_AC through its bottom (at B = 20: t = 1/3,
// (40, 20)). Both are drawn two pixels wide from E to where they leave; E_AB and E_AC
// themselves lie outside.
TEST(ZoomedCurves, BoundariesAreClippedToTheWindowAndEnlarged) {
    const pd3c::TTriangleMapping m = ZoomedMapping();
    const TBitmap picture = Curves(m, {E, EAB, {Sep, Sep}, E, {50, 0}});
    const TPoint e = m.ZoomedPixel(E.A, E.B, true).value();
    EXPECT_TRUE(BlackNear(picture, e.X, e.Y, 2));
    // Where the boundaries leave, within the pull-in of the window's edges (2.5 zoomed pixels
    // a full-view pixel) and the pen's width.
    const pd3c::TTriangleMapping full = FullMapping();
    for (const Point& leaving : {Point{37.857, 32.143}, Point{40, 20}}) {
        const pd3c::TPixelPoint p = full.FullPoint(leaving.A, leaving.B);
        const TPoint z = m.ZoomedSegmentEnd(p);
        EXPECT_TRUE(BlackNear(picture, z.X, z.Y, 6)) << leaving.A << ", " << leaving.B;
    }
    // Nothing is drawn outside the zoomed triangle (which fills the screen's triangle) beyond
    // the reach of the two-pixel pen, which the outline covers.
    for (const TPoint& p : BlackPixels(picture)) {
        ASSERT_GE(ternary_picture::DepthInTriangle(m, p.X, p.Y), -2) << p.X << ", " << p.Y;
    }
    // Two pixels wide: the vertical boundary E - E_AC at x = 185 covers two columns.
    const int y = (e.Y + m.Tri.Bottom()) / 2;
    int wide = 0;
    for (int x = 180; x <= 190; ++x) {
        wide += picture.Canvas().Pixel(x, y) == platform::clBlack ? 1 : 0;
    }
    EXPECT_EQ(wide, 2);
}

}  // namespace
