/*
 * Tests for shape drawing on a TCanvas over a TBitmap: rectangles, fills, polygons, ellipses,
 * pixel access, system colours and the change handler. Each test starts from a bitmap made by
 * Filled, sets the pen or brush, draws, and then checks the result with a Mask picture or by
 * counting pixels of one colour. SetSystemColor changes a palette shared by all canvases, so the
 * test that uses it restores the defaults before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::Filled;
using testing::Mask;

// Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4. The outline uses the default black
// pen and the inside uses the red brush.
TEST(Rectangle, ExcludesRightAndBottomEdges) {
    TBitmap b = Filled(8, 7, clWhite);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Mask(b, clBlack),
              "........\n"
              ".#####..\n"
              ".#...#..\n"
              ".#...#..\n"
              ".#####..\n"
              "........\n"
              "........\n");
    // The red inside is columns 2 to 4 and rows 2 to 3.
    EXPECT_EQ(CountPixels(b, clRed), 3 * 2);
}

TEST(Rectangle, ClearBrushDrawsOutlineOnly) {
    TBitmap b = Filled(8, 7, clWhite);
    b.Canvas().Brush().Style = bsClear;
    b.Canvas().Rectangle(1, 1, 6, 5);
    // A 5 x 4 outline has 2 * (5 + 4) - 4 = 14 pixels, because each corner is counted once. The
    // other 56 - 14 pixels stay white.
    EXPECT_EQ(CountPixels(b, clBlack), 14);
    EXPECT_EQ(CountPixels(b, clWhite), 56 - 14);
}

TEST(Rectangle, DegenerateSizes) {
    struct Row {
        const char* name;
        TRect r;
        int black;
    };
    // The reversed corners {5, 4, 1, 1} draw the same 4 x 3 outline as {1, 1, 5, 4}: 2 * (4 + 3) -
    // 4 = 10 pixels. The empty-width case draws nothing.
    const Row rows[] = {
        {"one pixel", {2, 2, 3, 3}, 1},
        {"one row", {1, 2, 5, 3}, 4},
        {"empty width", {2, 2, 2, 5}, 0},
        {"reversed corners", {5, 4, 1, 1}, 10},
    };
    for (const Row& row : rows) {
        TBitmap b = Filled(8, 8, clWhite);
        b.Canvas().Rectangle(row.r);
        EXPECT_EQ(CountPixels(b, clBlack), row.black) << row.name;
    }
}

TEST(Rectangle, WidePenBandCoversWidthAroundTheEdges) {
    TBitmap b = Filled(10, 10, clWhite);
    b.Canvas().Pen().Width = 2;
    b.Canvas().Brush().Color = clRed;
    b.Canvas().Rectangle(2, 2, 8, 8);
    // The 2-pixel band covers columns and rows 1 to 2 at the left and top edges, and 6 to 7 at the
    // right and bottom. The red inside shrinks to 3 x 3.
    EXPECT_EQ(Mask(b, clBlack),
              "..........\n"
              ".#######..\n"
              ".#######..\n"
              ".##...##..\n"
              ".##...##..\n"
              ".##...##..\n"
              ".#######..\n"
              ".#######..\n"
              "..........\n"
              "..........\n");
}

TEST(FillRect, FillsHalfOpenRectangleAndClips) {
    TBitmap b = Filled(6, 6, clWhite);
    b.Canvas().Brush().Color = clBlue;
    // This clips to columns 0 to 2 and rows 4 to 5, which gives 6 pixels. INT_MAX as the bottom
    // must not overflow.
    b.Canvas().FillRect({-100, 4, 3, INT_MAX});
    EXPECT_EQ(CountPixels(b, clBlue), 3 * 2);
    b.Canvas().Brush().Style = bsClear;
    // A clear brush fills nothing, so the count stays at 6.
    b.Canvas().FillRect({0, 0, 6, 6});
    EXPECT_EQ(CountPixels(b, clBlue), 6);
}

TEST(Polygon, FillsByPixelCentresAndOutlinesClosed) {
    TBitmap b = Filled(8, 8, clWhite);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().Pen().Color = clBlack;
    const TPoint square[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    b.Canvas().Polygon(square);
    // Unlike Rectangle, the polygon outline includes column and row 6. The fill takes only pixels
    // whose centres are inside, so the red is 4 x 4 = 16.
    EXPECT_EQ(Mask(b, clBlack),
              "........\n"
              ".######.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".######.\n"
              "........\n");
    EXPECT_EQ(CountPixels(b, clRed), 16);
}

TEST(Polygon, EvenOddRuleLeavesTheStarCentreEmpty) {
    TBitmap b = Filled(40, 40, clWhite);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().Pen().Color = clBlue;
    // The inner pentagon of the star is crossed by two edges, so the even-odd rule leaves it
    // unfilled. (20, 8) lies in the top point, which is filled.
    const TPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    b.Canvas().Polygon(star);
    EXPECT_EQ(b.Canvas().Pixel(20, 20), clWhite);
    EXPECT_EQ(b.Canvas().Pixel(20, 8), clRed);
}

// The binary control's plot frame: a 2-pixel black polygon outline on a white fill, then a
// flood fill inside must not leak outside.
TEST(Polygon, TwoPixelFrameHoldsAFloodFill) {
    TBitmap b = Filled(60, 50, clSilver);
    TCanvas& c = b.Canvas();
    c.Pen() = TPen{clBlack, 2, pmCopy};
    c.Brush().Color = clWhite;
    const TPoint frame[] = {{10, 8}, {50, 8}, {50, 40}, {10, 40}};
    c.Polygon(frame);
    c.Brush().Color = clLime;
    // The fill stops at black. The white inside must turn lime, and the silver corners show the
    // fill did not get past the outline.
    c.FloodFill(30, 20, clBlack);
    EXPECT_EQ(CountPixels(b, clWhite), 0);
    EXPECT_GT(CountPixels(b, clLime), 0);
    EXPECT_EQ(c.Pixel(0, 0), clSilver);
    EXPECT_EQ(c.Pixel(55, 45), clSilver);
}

TEST(Ellipse, IsSymmetricAndInsideItsRectangle) {
    TBitmap b = Filled(24, 16, clWhite);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().Ellipse(2, 2, 22, 14);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            const TColor p = b.Canvas().Pixel(x, y);
            if (x < 2 || x >= 22 || y < 2 || y >= 14) {
                EXPECT_EQ(p, clWhite) << x << "," << y;
            }
            // The rectangle spans x 2 to 21 and y 2 to 13, so the mirror of x is 23 - x and the
            // mirror of y is 15 - y.
            EXPECT_EQ(p, b.Canvas().Pixel(23 - x, y)) << x << "," << y;
            EXPECT_EQ(p, b.Canvas().Pixel(x, 15 - y)) << x << "," << y;
        }
    }
    EXPECT_GT(CountPixels(b, clRed), 100);
    // The outline is closed: a fill from outside stays outside.
    b.Canvas().Brush().Color = clLime;
    // Starting at the white corner, the fill turns the outside lime. The red count is unchanged
    // only if no gap in the outline let the fill in.
    b.Canvas().FloodFill(0, 0, clBlack);
    EXPECT_GT(CountPixels(b, clRed), 100);
}

// Each row of the picture as one letter when the whole row is one colour: 'R' red, 'B' black,
// '.' white; '?' for a row of mixed or other colours.
std::string RowColours(const TBitmap& b) {
    std::string rows;
    for (int y = 0; y < b.Height(); ++y) {
        const std::uint32_t* line = b.ScanLine(y);
        // A row counts as one colour only when every pixel equals its first pixel.
        const bool uniform =
            std::all_of(line, line + b.Width(), [&](auto p) { return p == line[0]; });
        const TColor first = static_cast<TColor>(line[0]);
        char letter = '?';
        if (uniform && first == clRed) {
            letter = 'R';
        } else if (uniform && first == clBlack) {
            letter = 'B';
        } else if (uniform && first == clWhite) {
            letter = '.';
        }
        rows.push_back(letter);
    }
    return rows;
}

// Shapes with corners near the ends of int reach across the whole 12 x 8 bitmap, so each of its
// rows is one colour: the brush where the shape covers it, the pen where an edge crosses it.
TEST(Shape, FarOutsideCornersAreClippedToWhatTheShapeCovers) {
    // The first triangle covers the whole bitmap. The second has its top edge on row 3 and its
    // third corner far below.
    const TPoint around[] = {{INT_MIN, INT_MIN}, {INT_MAX, 5}, {INT_MIN, INT_MAX}};
    const TPoint belowRow3[] = {{INT_MIN, 3}, {INT_MAX, 3}, {0, INT_MAX}};
    const struct {
        const char* name;
        std::function<void(TCanvas&)> draw;
        const char* rows;
    } rows[] = {
        {"rectangle around", [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         "RRRRRRRR"},
        {"rectangle across rows 2 to 5", [](TCanvas& c) { c.Rectangle(INT_MIN, 2, INT_MAX, 6); },
         "..BRRB.."},
        {"ellipse around", [](TCanvas& c) { c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         "RRRRRRRR"},
        {"triangle around", [&](TCanvas& c) { c.Polygon(around); }, "RRRRRRRR"},
        {"triangle below row 3", [&](TCanvas& c) { c.Polygon(belowRow3); }, "...BRRRR"},
    };
    for (const auto& row : rows) {
        TBitmap b = Filled(12, 8, clWhite);
        b.Canvas().Brush().Color = clRed;
        row.draw(b.Canvas());
        EXPECT_EQ(RowColours(b), row.rows) << row.name;
    }
}

TEST(Pixel, ReadsAndWritesInsideOnly) {
    TBitmap b(3, 2);
    b.Canvas().SetPixel(2, 1, clOlive);
    EXPECT_EQ(b.Canvas().Pixel(2, 1), clOlive);
    // 32896 is 0x008080: red and green are 128, blue is 0, and red is in the low byte.
    EXPECT_EQ(static_cast<std::uint32_t>(b.Canvas().Pixel(2, 1)), 32896u);
    for (const TPoint p : {TPoint{-1, 0}, TPoint{3, 0}, TPoint{0, 2}, TPoint{INT_MIN, INT_MAX}}) {
        // Each of these points is outside the 3 x 2 bitmap. The write is dropped and the read
        // gives clInvalid.
        b.Canvas().SetPixel(p.X, p.Y, clRed);
        EXPECT_EQ(b.Canvas().Pixel(p.X, p.Y), clInvalid);
    }
    EXPECT_EQ(CountPixels(b, clRed), 0);
}

TEST(Canvas, SystemColoursResolveThroughThePalette) {
    TBitmap b(2, 1);
    b.Canvas().SetPixel(0, 0, clBtnFace);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), ColorToRGB(clBtnFace));
    // This changes the shared palette, so later draws with clBtnFace resolve to the new value. The
    // reset below restores the defaults for other tests.
    SetSystemColor(clBtnFace, RGB(1, 2, 3));
    b.Canvas().SetPixel(1, 0, clBtnFace);
    EXPECT_EQ(b.Canvas().Pixel(1, 0), RGB(1, 2, 3));
    ResetSystemColors();
}

TEST(ChangeHandler, ReportsTheClippedRectangleOfEachOperation) {
    TBitmap b = Filled(20, 10, clWhite);
    std::vector<TRect> changes;
    b.Canvas().SetChangeHandler([&](const TRect& r) { changes.push_back(r); });
    // The handler should report {0, 0, 4, 3} once clipped.
    b.Canvas().FillRect({-5, -5, 4, 3});
    b.Canvas().MoveTo(2, 8);
    // The line from x 2 to x 30 is clipped to columns 2 to 19 of row 8.
    b.Canvas().LineTo(30, 8);
    // This call and the Rectangle below fall wholly outside the bitmap, so they report nothing.
    // Only 3 changes arrive.
    b.Canvas().SetPixel(50, 50, clRed);
    b.Canvas().Rectangle(100, 100, 200, 200);
    b.Canvas().SetPixel(5, 6, clRed);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], (TRect{0, 0, 4, 3}));
    EXPECT_EQ(changes[1], (TRect{2, 8, 20, 9}));
    EXPECT_EQ(changes[2], (TRect{5, 6, 6, 7}));
}

}  // namespace
}  // namespace platform
