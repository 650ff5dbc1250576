/*
 * Tests for TBitmap and the canvas calls that copy between bitmaps. New and resized bitmaps start
 * black, and negative sizes clamp to zero. Copies are deep, while moves keep the canvas bound to
 * whichever bitmap now owns it. Draw clips at every edge, honours the copy mode and reads original
 * pixels when a bitmap draws onto itself, and StretchDraw scales by nearest neighbour. The
 * PictureCompare helpers count pixels, render one colour as a mask, or describe differences as a
 * string that is empty when two pictures match.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::Difference;
using testing::Filled;
using testing::Mask;

TEST(Bitmap, NewAndResizedBitmapsAreBlackAndNegativeSizesAreZero) {
    TBitmap b(3, 2);
    EXPECT_EQ(CountPixels(b, clBlack), 6);
    b.Canvas().SetPixel(1, 1, clRed);
    b.SetSize(4, 4);
    // The red pixel set before the resize does not survive: all 4 x 4 = 16 pixels are black again.
    EXPECT_EQ(CountPixels(b, clBlack), 16);
    b.SetSize(-5, 7);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 7);
    // With width 0 the bitmap has no pixels, so these calls must draw nothing and Pixel reports
    // clInvalid.
    b.Canvas().Rectangle(0, 0, 10, 10);
    b.Canvas().FloodFill(0, 0, clRed);
    b.Canvas().TextOut(0, 0, "x");
    EXPECT_EQ(b.Canvas().Pixel(0, 0), clInvalid);
}

TEST(Bitmap, CopiesAreDeepAndMovesKeepTheCanvasOnTheirBitmap) {
    TBitmap a(4, 4);
    a.Canvas().Pen().Color = clRed;
    TBitmap copy = a;
    copy.Canvas().SetPixel(0, 0, clWhite);
    EXPECT_EQ(a.Canvas().Pixel(0, 0), clBlack);
    // A copy gets a new canvas with the default black pen, while the move below keeps the red pen
    // and retargets the canvas at the moved-to bitmap.
    EXPECT_EQ(copy.Canvas().Pen().Color, clBlack);  // a fresh canvas

    TBitmap moved = std::move(a);
    moved.Canvas().SetPixel(1, 1, clWhite);
    EXPECT_EQ(moved.ScanLine(1)[1], clWhite);
    EXPECT_EQ(moved.Canvas().Pen().Color, clRed);
    EXPECT_EQ(&moved.Canvas().Target(), &moved);
    TBitmap assigned;
    assigned = std::move(moved);
    assigned.Canvas().SetPixel(2, 2, clWhite);
    EXPECT_EQ(assigned.ScanLine(2)[2], clWhite);
    EXPECT_EQ(&assigned.Canvas().Target(), &assigned);
}

TEST(Draw, CopiesClippedAtEveryEdge) {
    TBitmap source = Filled(3, 2, clRed);
    source.Canvas().SetPixel(0, 0, clBlue);
    struct Row {
        TPoint at;
        int red;
        int blue;
    };
    // Source is 3 x 2 with blue at (0, 0), drawn on a 5 x 4 target. At (0, 0) all of it lands,
    // giving 5 red and 1 blue. At (-1, 0) the blue column is clipped, leaving 4 red. At (4, 3)
    // only the blue corner lands, and at (5, 4) nothing does. At (-2, -1) only source (2, 1)
    // lands, as 1 red. The INT_MIN and INT_MAX rows must clip to nothing without overflow.
    const Row rows[] = {{{0, 0}, 5, 1},  {{-1, 0}, 4, 0},      {{4, 3}, 0, 1},
                        {{5, 4}, 0, 0},  {{INT_MIN, 0}, 0, 0}, {{INT_MAX, INT_MAX}, 0, 0},
                        {{-2, -1}, 1, 0}};
    for (const Row& row : rows) {
        TBitmap target = Filled(5, 4, clWhite);
        target.Canvas().Draw(row.at.X, row.at.Y, source);
        EXPECT_EQ(CountPixels(target, clRed), row.red) << row.at.X << "," << row.at.Y;
        EXPECT_EQ(CountPixels(target, clBlue), row.blue) << row.at.X << "," << row.at.Y;
    }
}

TEST(Draw, SameSizeFrameIsAnExactCopy) {
    TBitmap source(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Every pixel gets a distinct value, so any shifted or dropped pixel shows up in
            // Difference.
            source.ScanLine(y)[x] = static_cast<std::uint32_t>(x * 40 + y * 7000);
        }
    }
    TBitmap target = Filled(7, 5, clWhite);
    target.Canvas().Draw(0, 0, source);
    EXPECT_EQ(Difference(target, source), "");
}

TEST(Draw, SrcInvertIsExclusiveOrAndUndoesItself) {
    TBitmap source = Filled(2, 2, RGB(0x0F, 0xF0, 0x55));
    TBitmap target = Filled(3, 3, RGB(0xFF, 0x0F, 0x50));
    const TBitmap original = target;
    target.Canvas().CopyMode() = cmSrcInvert;
    target.Canvas().Draw(1, 1, source);
    // Per channel 0xFF^0x0F=0xF0, 0x0F^0xF0=0xFF and 0x50^0x55=0x05; (0, 0) lies outside the 2 x 2
    // source placed at (1, 1) and is unchanged.
    EXPECT_EQ(target.Canvas().Pixel(1, 1), RGB(0xF0, 0xFF, 0x05));
    EXPECT_EQ(target.Canvas().Pixel(0, 0), RGB(0xFF, 0x0F, 0x50));
    target.Canvas().Draw(1, 1, source);
    EXPECT_EQ(Difference(target, original), "");
}

TEST(Draw, OntoItselfUsesTheOriginalPixels) {
    TBitmap b = Filled(4, 1, clWhite);
    b.Canvas().SetPixel(0, 0, clRed);
    b.Canvas().SetPixel(1, 0, clBlue);
    // Row is red, blue, white, white. Reading the original pixels gives red, red, blue, white.
    // Writing left to right from the live row would instead spread red across the whole row.
    b.Canvas().Draw(1, 0, b);
    EXPECT_EQ(Mask(b, clRed), "##..\n");
    EXPECT_EQ(b.Canvas().Pixel(2, 0), clBlue);
}

TEST(StretchDraw, ScalesByNearestNeighbourAndClips) {
    TBitmap source(2, 1);
    source.Canvas().SetPixel(0, 0, clRed);
    source.Canvas().SetPixel(1, 0, clBlue);
    TBitmap target = Filled(6, 3, clWhite);
    // Width 6 over 2 source columns gives 3 target columns each: red at x -1..1, clipped to 0..1,
    // and blue at 2..4, on rows 1 and 2.
    target.Canvas().StretchDraw({-1, 1, 5, 3}, source);
    EXPECT_EQ(Mask(target, clRed),
              "......\n"
              "##....\n"
              "##....\n");
    EXPECT_EQ(Mask(target, clBlue),
              "......\n"
              "..###.\n"
              "..###.\n");
    target.Canvas().StretchDraw({4, 4, 2, 2}, source);  // empty: nothing
    // A rectangle spanning the whole int range must cover all 6 x 3 = 18 pixels without overflow.
    target.Canvas().StretchDraw({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, source);
    EXPECT_EQ(CountPixels(target, clRed) + CountPixels(target, clBlue), 18);
}

}  // namespace
}  // namespace platform
