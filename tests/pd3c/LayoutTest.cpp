#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cdig.h"
#include "support/PictureCompare.h"

namespace {

using pd3c::TPD3cDig;
using pd3c::TTriangleMapping;
using pd3c::TTriangleRect;

// s = sin 60 degrees = 0.8660254; 1 / (2 s) = 0.5773503.

// ---- Layout ------------------------------------------------------------------------------------

struct LayoutRow {
    const char* Name;
    int Width;
    int Height;
    bool Legend;
    int Areas;
    bool CoPhasesTable;
    int SideWidth;
    TTriangleRect Tri;
};

// Side width Round(sqrt(W) sqrt(W / 12)) = Round(W / 3.4641), at most 180; then TriWidth =
// W - 120 - side, TriHeight = H - 120, the longer one shrunk to the other (Round(w s) or
// Round(h / s)); Left = (W - TriWidth - side) div 2, Top = (H - TriHeight) div 2.
// 469 x 322, side: Round(135.39) = 135; 214 x 202, Round(214 s) = Round(185.33) = 185 < 202, so
//   the height shrinks to 185; Left = (469 - 214 - 135) / 2 = 60, Top = (322 - 185) div 2 = 68.
// 469 x 322, no side: 349 x 202; 202 < Round(302.24); Round(202 / s) = Round(233.25) = 233 < 349,
//   so the width shrinks; Left = (469 - 233) / 2 = 118, Top = 120 / 2 = 60.
// 800 x 600: Round(230.94) = 231, capped 180; 500 x 480, Round(433.01) = 433; Left = 120 / 2,
//   Top = 167 div 2 = 83.
// 1024 x 768: 180; 724 x 648, Round(627.00) = 627; Left = 120 / 2 = 60, Top = 141 div 2 = 70.
// 1920 x 1080: 180; 1620 x 960, Round(960 / s) = Round(1108.51) = 1109; Left = (1920 - 1109 -
//   180) div 2 = 315, Top = 60.
// 2560 x 1440: 180; 2260 x 1320, Round(1524.20) = 1524; Left = 856 / 2 = 428, Top = 60.
// 100 x 100, side: Round(28.87) = 29; -49 x -20, Round(-49 s) = Round(-42.44) = -42 < -20, so the
//   height becomes -42; Left = (100 + 49 - 29) div 2 = 60, Top = 142 div 2 = 71.
const LayoutRow LayoutRows[] = {
    {"Legend469x322", 469, 322, true, 3, false, 135, {60, 68, 214, 185}},
    {"CoPhasesTable469x322", 469, 322, false, 0, true, 135, {60, 68, 214, 185}},
    {"LegendWithoutAreas469x322", 469, 322, true, 0, false, 0, {118, 60, 233, 202}},
    {"NoSideArea469x322", 469, 322, false, 3, false, 0, {118, 60, 233, 202}},
    {"Panel800x600", 800, 600, true, 3, true, 180, {60, 83, 500, 433}},
    {"Panel1024x768", 1024, 768, true, 3, true, 180, {60, 70, 724, 627}},
    {"Panel1920x1080", 1920, 1080, true, 3, true, 180, {315, 60, 1109, 960}},
    {"Panel2560x1440", 2560, 1440, true, 3, true, 180, {428, 60, 1524, 1320}},
    {"TooSmall100x100", 100, 100, true, 3, true, 29, {60, 71, -49, -42}},
};

class Layout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(Layout, PaintPlacesTheTriangleAsWorkedOut) {
    const LayoutRow& row = GetParam();
    TPD3cDig dig;
    dig.SetLegend(row.Legend);
    dig.SetAreas(static_cast<std::uint8_t>(row.Areas));
    dig.SetCoPhasesTable(row.CoPhasesTable);
    dig.SetSize(row.Width, row.Height);
    dig.Update();
    EXPECT_EQ(dig.SideWidth(), row.SideWidth);
    EXPECT_EQ(dig.TriLeft(), row.Tri.Left);
    EXPECT_EQ(dig.TriTop(), row.Tri.Top);
    EXPECT_EQ(dig.TriWidth(), row.Tri.Width);
    EXPECT_EQ(dig.TriHeight(), row.Tri.Height);
    // The layout function gives the same by itself.
    const pd3c::TTriangleLayout layout =
        pd3c::ComputeTriangleLayout(row.Width, row.Height, row.SideWidth > 0);
    EXPECT_EQ(layout.SideWidth, row.SideWidth);
    EXPECT_EQ(layout.Tri.Left, row.Tri.Left);
    EXPECT_EQ(layout.Tri.Width, row.Tri.Width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout, ::testing::ValuesIn(LayoutRows),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(Layout, ValuesTableClaimsNoSideArea) {
    TPD3cDig dig;
    dig.SetCoPhasesTable(false);
    ASSERT_TRUE(dig.ValuesTable());
    dig.Update();
    EXPECT_EQ(dig.SideWidth(), 0);
    EXPECT_EQ(dig.TriWidth(), 233);
}

// ---- Edges and corners -------------------------------------------------------------------------

// The 469 x 322 layout: Left 60, Top 68, Width 214, Height 185, so the base lies on row 253.
TTriangleMapping SmallMapping() {
    TTriangleMapping m;
    m.Tri = {60, 68, 214, 185};
    return m;
}

TEST(TriangleMapping, EdgesMeetTheBaseAtItsCorners) {
    for (const TTriangleRect tri :
         {TTriangleRect{60, 68, 214, 185}, TTriangleRect{60, 83, 500, 433},
          TTriangleRect{315, 60, 1109, 960}}) {
        TTriangleMapping m;
        m.Tri = tri;
        EXPECT_DOUBLE_EQ(m.LeftEdgeX(tri.Bottom()), tri.Left);
        EXPECT_DOUBLE_EQ(m.RightEdgeX(tri.Bottom()), tri.Left + tri.Width);
        // Half way up each side lies a quarter of the base in from its end: h / 2 / s / 2.
        EXPECT_NEAR(m.LeftEdgeX(tri.Bottom() - tri.Height / 2.0),
                    tri.Left + tri.Height / 2.0 / 0.8660254037844386 / 2, 1e-9);
    }
    // At the apex row: 185 / s / 2 + 60 = 106.810 + 60, within half a pixel of the apex at
    // 60 + 214 / 2 = 167 (the height was rounded from the width).
    const TTriangleMapping m = SmallMapping();
    EXPECT_NEAR(m.LeftEdgeX(68), 166.8098, 1e-4);
    EXPECT_NEAR(m.RightEdgeX(68), 167.1902, 1e-4);
}

TEST(TriangleMapping, CornersOfTheCompositionTriangleMapToTheTrianglesCorners) {
    const TTriangleMapping m = SmallMapping();
    const struct {
        const char* Name;
        double A;
        double B;
        platform::TPoint Pixel;
    } rows[] = {
        {"(100, 0, 0) bottom-left", 100, 0, {60, 253}},
        // y = 68, x = Round(LeftEdgeX(68)) = Round(166.81) = 167 = 60 + 214 div 2.
        {"(0, 100, 0) apex", 0, 100, {167, 68}},
        {"(0, 0, 100) bottom-right", 0, 0, {274, 253}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(m.FullPixel(row.A, row.B), row.Pixel);
        const pd3c::TPixelPoint exact = m.FullPoint(row.A, row.B);
        EXPECT_NEAR(exact.X, row.Pixel.X, 0.5);
        EXPECT_NEAR(exact.Y, row.Pixel.Y, 1e-9);
    }
    // The exact form of (50, 25): y = 0.75 * 185 + 68 = 206.75, x = LeftEdgeX(206.75) + 0.25 *
    // 214 = 46.25 / s / 2 + 60 + 53.5 = 26.7025 + 113.5; the rounded form takes row Round(138.75)
    // + 68 = 207 and x = Round(46 / s / 2 + 60 + 53.5) = Round(140.058) = 140.
    EXPECT_NEAR(m.FullPoint(50, 25).X, 140.2025, 1e-4);
    EXPECT_DOUBLE_EQ(m.FullPoint(50, 25).Y, 206.75);
    EXPECT_EQ(m.FullPixel(50, 25), (platform::TPoint{140, 207}));
}

// ---- The pointer's composition -----------------------------------------------------------------

TEST(TriangleMapping, BaseRowIsOutsideAndTheRowAboveInside) {
    const TTriangleMapping m = SmallMapping();
    EXPECT_FALSE(m.PointerComposition(167, 253, 100));
    EXPECT_TRUE(m.PointerComposition(167, 252, 100));
    // The bottom-left corner itself lies on the base row.
    EXPECT_FALSE(m.PointerComposition(60, 253, 100));
    // Row 160: the sides at 93 / s / 2 + 60 = 113.694 and 334 - 113.694 = 220.306.
    EXPECT_FALSE(m.PointerComposition(113, 160, 100));
    EXPECT_TRUE(m.PointerComposition(114, 160, 100));
    EXPECT_TRUE(m.PointerComposition(220, 160, 100));
    EXPECT_FALSE(m.PointerComposition(221, 160, 100));
    // Above the apex the sides have crossed.
    EXPECT_TRUE(m.PointerComposition(167, 69, 100));
    EXPECT_FALSE(m.PointerComposition(167, 67, 100));
}

// Pixel (120, 160): xl = 113.6936, xr = 220.3064; A = (220.3064 - 120) / 214 = 46.8722 %,
// C = (120 - 113.6936) / 214 = 2.9469 %, B = 100 - 49.8191 = 50.1809 %.
TEST(TriangleMapping, PointerCompositionInPercentAndInFractions) {
    const TTriangleMapping m = SmallMapping();
    const std::optional<pd3c::TComposition> percent = m.PointerComposition(120, 160, 100);
    ASSERT_TRUE(percent);
    EXPECT_NEAR(percent->A, 46.8722, 1e-4);
    EXPECT_NEAR(percent->C, 2.9469, 1e-4);
    EXPECT_NEAR(percent->B, 50.1809, 1e-4);
    const std::optional<pd3c::TComposition> fraction = m.PointerComposition(120, 160, 1);
    ASSERT_TRUE(fraction);
    EXPECT_NEAR(fraction->A, 0.468722, 1e-6);
    EXPECT_NEAR(fraction->C, 0.029469, 1e-6);
    EXPECT_DOUBLE_EQ(fraction->A + fraction->B + fraction->C, 1);
}

// Each corner's nearest inside pixel reads the corner's composition within a pixel or two:
// 100 / 214 = 0.47 % a pixel. Row 252: sides at 0.577 + 60 = 60.577 and 273.423.
TEST(TriangleMapping, PointerNearEachCornerReadsThatCorner) {
    const TTriangleMapping m = SmallMapping();
    const struct {
        const char* Name;
        int X;
        int Y;
        double A;
        double B;
        double C;
    } rows[] = {
        {"bottom-left", 61, 252, 100, 0, 0},
        {"apex", 167, 69, 0, 100, 0},
        {"bottom-right", 273, 252, 0, 0, 100},
    };
    for (const double scale : {100.0, 1.0}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.Name) + (scale == 1 ? " in fractions" : " in percent"));
            const auto c = m.PointerComposition(row.X, row.Y, scale);
            ASSERT_TRUE(c);
            const double slack = 2 * 100.0 / 214 / (100 / scale);
            EXPECT_NEAR(c->A, row.A / (100 / scale), slack);
            EXPECT_NEAR(c->B, row.B / (100 / scale), slack);
            EXPECT_NEAR(c->C, row.C / (100 / scale), slack);
            EXPECT_NEAR(c->A + c->B + c->C, scale, 1e-12);
        }
    }
}

// ---- The zoomed view ---------------------------------------------------------------------------

// At 800 x 600 (Left 60, Top 83, Width 500, Height 433, base row 516) zoomed to Amin 10,
// Bmin 20, Cmin 30: corners (50, 20, 30), (10, 60, 30), (10, 20, 70).
//   BottomY = 0.8 * 433 + 83 = 429.4; LeftEdgeX(429.4) = 86.6 / s / 2 + 60 = 109.99853;
//   LeftX = 109.99853 + 0.3 * 500 + 1 = 260.99853; RightX = 109.99853 + 0.7 * 500 - 1 =
//   458.99853; ApexX = 359.99853; Factor = 500 / 198 = 2.5252525; ApexY = 429.4 - 433 / Factor =
//   429.4 - 171.468 = 257.932; left edge slope (257.932 - 429.4) / 99 = -1.732, intercept
//   257.932 + 1.732 * 359.99853 = 881.44946; right edge slope 1.732, intercept 429.4 - 1.732 *
//   458.99853 = -365.58546.
TTriangleMapping ZoomedMapping() {
    TTriangleMapping m;
    m.Tri = {60, 83, 500, 433};
    m.Window = pd3c::TZoomCorners{{50, 20, 30}, {10, 60, 30}, {10, 20, 70}};
    m.View = pd3c::ZoomViewOf(m.Tri, *m.Window);
    return m;
}

TEST(ZoomedMapping, ZoomViewIsAsWorkedOut) {
    const pd3c::TZoomView v = ZoomedMapping().View;
    EXPECT_NEAR(v.BottomY, 429.4, 1e-9);
    EXPECT_NEAR(v.LeftX, 260.99853, 1e-5);
    EXPECT_NEAR(v.RightX, 458.99853, 1e-5);
    EXPECT_NEAR(v.ApexX, 359.99853, 1e-5);
    EXPECT_NEAR(v.Factor, 500.0 / 198, 1e-12);
    EXPECT_NEAR(v.ApexY, 257.932, 1e-9);
    EXPECT_NEAR(v.LeftEdge.Slope, -1.732, 1e-9);
    EXPECT_NEAR(v.LeftEdge.Intercept, 881.44946, 1e-5);
    EXPECT_NEAR(v.RightEdge.Slope, 1.732, 1e-9);
    EXPECT_NEAR(v.RightEdge.Intercept, -365.58546, 1e-5);
    EXPECT_EQ(v.BottomEdge.Slope, 0);
    EXPECT_NEAR(v.BottomEdge.Intercept, 429.4, 1e-9);
}

TEST(ZoomedMapping, CompositionsInsideTheWindowMapOntoTheWholeTriangle) {
    const TTriangleMapping m = ZoomedMapping();
    const struct {
        const char* Name;
        double A;
        double B;
        std::optional<platform::TPoint> Strict;
        std::optional<platform::TPoint> Inclusive;
    } rows[] = {
        // y = Round(20 / 40 * 433) + 83 = Round(216.5) + 83 = 216 + 83 (half to even); x =
        // Round(217 / s / 2 + 60 + 5 / 40 * 500) = Round(185.285 + 62.5) = 248.
        {"(25, 40, 35) inside", 25, 40, platform::TPoint{248, 299}, platform::TPoint{248, 299}},
        // The window's corners lie on its edges: only the inclusive test passes them.
        {"bottom-left corner", 50, 20, std::nullopt, platform::TPoint{60, 516}},
        {"apex", 10, 60, std::nullopt, platform::TPoint{310, 83}},
        {"bottom-right corner", 10, 20, std::nullopt, platform::TPoint{560, 516}},
        // C = 30 = Cmin: on the left edge, y = Round(30 / 40 * 433) + 83 = Round(324.75) + 83
        // = 408, x = Round(108 / s / 2 + 60) = Round(122.354) = 122.
        {"(40, 30, 30) on the left edge", 40, 30, std::nullopt, platform::TPoint{122, 408}},
        {"(60, 20, 20) outside", 60, 20, std::nullopt, std::nullopt},
        {"(5, 50, 45) outside", 5, 50, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(m.ZoomedPixel(row.A, row.B, true), row.Strict);
        EXPECT_EQ(m.ZoomedPixel(row.A, row.B, false), row.Inclusive);
    }
    // Not zoomed in, nothing is a zoomed pixel.
    EXPECT_FALSE(SmallMapping().ZoomedPixel(30, 30, false));
}

TEST(ZoomedMapping, WindowCornersInFullViewPixelsLandOnTheTrianglesCorners) {
    const TTriangleMapping m = ZoomedMapping();
    const pd3c::TZoomView& v = m.View;
    EXPECT_EQ(m.ZoomedSegmentEnd({v.LeftX, v.BottomY}), (platform::TPoint{60, 516}));
    EXPECT_EQ(m.ZoomedSegmentEnd({v.ApexX, v.ApexY}), (platform::TPoint{310, 83}));
    EXPECT_EQ(m.ZoomedSegmentEnd({v.RightX, v.BottomY}), (platform::TPoint{560, 516}));
    // Ten full-view pixels right of the left corner: Round(10 * 2.5253) + 60 = 85.
    EXPECT_EQ(m.ZoomedSegmentEnd({v.LeftX + 10, v.BottomY}), (platform::TPoint{85, 516}));
}

// Pixel (310, 300): xl = 216 / s / 2 + 60 = 184.7077, xr = 435.2923, so (xr - x) / 500 =
// (x - xl) / 500 = 0.250585. Full view A = C = 25.0585 %; zoomed A = 0.250585 * (50 - 10) + 10 =
// 20.0234, C = 0.250585 * (70 - 30) + 30 = 40.0234, B = 100 - 60.0468 = 39.9532.
TEST(ZoomedMapping, PointerCompositionReadsTheWindow) {
    const TTriangleMapping zoomed = ZoomedMapping();
    TTriangleMapping full = zoomed;
    full.Window.reset();
    const auto f = full.PointerComposition(310, 300, 100);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->A, 25.0585, 1e-4);
    EXPECT_NEAR(f->C, 25.0585, 1e-4);
    const auto z = zoomed.PointerComposition(310, 300, 100);
    ASSERT_TRUE(z);
    EXPECT_NEAR(z->A, 20.0234, 1e-4);
    EXPECT_NEAR(z->C, 40.0234, 1e-4);
    EXPECT_NEAR(z->B, 39.9532, 1e-4);
    const auto zf = zoomed.PointerComposition(310, 300, 1);
    ASSERT_TRUE(zf);
    EXPECT_NEAR(zf->A, 0.200234, 1e-6);
    EXPECT_NEAR(zf->A + zf->B + zf->C, 1, 1e-12);
}

// ---- Too small a triangle
// ------------------------------------------------------------------------

// With the side area: W = 338 gives Round(338 / 3.4641) = Round(97.57) = 98 and TriWidth 338 -
// 120 - 98 = 120; W = 339 gives Round(97.86) = 98 and 121. (337 gives 97 and 120 too.) The
// height, 400, leaves room: Round(121 s) = 105 < 280.
TTriangleMapping PaintAtWidth(TPD3cDig& dig, int width) {
    dig.SetAreas(1);
    dig.SetCoPhasesTable(false);
    dig.SetValuesTable(false);
    dig.SetSize(width, 400);
    dig.Update();
    return dig.Mapping();
}

// What a paint with too small a triangle shows: the black frame, the paper, and the message in
// the canvas's default font on white at (4, 4).
platform::TBitmap TooSmallPicture(int width, int height, platform::TColor paper) {
    platform::TBitmap expected = platform::testing::Filled(width, height, platform::clBlack);
    platform::TCanvas& canvas = expected.Canvas();
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.FillRect({1, 1, width - 1, height - 1});
    canvas.Brush().Color = platform::clWhite;
    canvas.TextOut(4, 4, "Необходимо увеличить окно...");
    return expected;
}

TEST(TooSmall, TriangleWidth120ShowsOnlyTheMessage) {
    TPD3cDig dig;
    PaintAtWidth(dig, 338);
    ASSERT_EQ(dig.SideWidth(), 98);
    ASSERT_EQ(dig.TriWidth(), 120);
    EXPECT_EQ(
        platform::testing::Difference(dig.Screen(), TooSmallPicture(338, 400, dig.PaperColor())),
        "");
    EXPECT_TRUE(dig.Painted());
}

TEST(TooSmall, TriangleWidth121ShowsTheTriangleAndNoMessage) {
    TPD3cDig dig;
    const TTriangleMapping m = PaintAtWidth(dig, 339);
    ASSERT_EQ(dig.TriWidth(), 121);
    const platform::TCanvas& screen = dig.Screen().Canvas();
    // The outline at the middle of the base, white just above it.
    const int middle = m.Tri.Left + m.Tri.Width / 2;
    EXPECT_EQ(screen.Pixel(middle, m.Tri.Bottom()), platform::clBlack);
    EXPECT_EQ(screen.Pixel(middle, m.Tri.Bottom() - 10), platform::clWhite);
    // Where the message would be, only paper.
    for (int y = 4; y < 14; ++y) {
        for (int x = 4; x < 60; ++x) {
            ASSERT_EQ(screen.Pixel(x, y), platform::ColorToRGB(dig.PaperColor())) << x << ", " << y;
        }
    }
}

TEST(TooSmall, TinyAndEmptyControlsPaintWithoutTrouble) {
    for (const auto& [w, h] :
         {std::pair{0, 0}, {1, 1}, {2, 500}, {500, 2}, {100, 100}, {121, 121}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        TPD3cDig dig;
        dig.SetAreas(3);
        dig.SetDrawAreas(true);
        dig.SetDrawTPoints(true);
        dig.SetDrawSplines(true);
        dig.SetSize(w, h);
        dig.Update();
        EXPECT_TRUE(dig.Painted());
        EXPECT_LE(dig.TriWidth(), 120);
    }
}

}  // namespace
