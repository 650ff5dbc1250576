/*
 * Checks TCanvas::FloodFill against hand-worked pictures and against ReferenceFill, a plain
 * breadth-first fill defined here. Each test builds a bitmap with Filled, draws walls through the
 * canvas or writes ScanLine directly, sets the brush colour the fill will paint, calls FloodFill
 * with a border colour, and reads the result with Mask, CountPixels or Difference. The fixed cases
 * pin the edges: seeds outside the bitmap or on the border, a brush colour already present in the
 * region, and a system colour as border. The random case compares the fast fill with the reference
 * over 300 seeded pictures.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <queue>
#include <random>
#include <sstream>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::Difference;
using testing::Filled;
using testing::Mask;

// The plain definition: breadth-first over 4-neighbours that are not of the border colour.
void ReferenceFill(TBitmap& b, int x, int y, TColor border, TColor fill) {
    const int w = b.Width();
    const int h = b.Height();
    // The bounds test runs before ScanLine, so a seed outside the picture never reads memory; a
    // seed of the border colour leaves the bitmap untouched.
    if (x < 0 || y < 0 || x >= w || y >= h || b.ScanLine(y)[x] == border) {
        return;
    }
    // A pixel is marked when it is queued, not when painted, so each pixel enters the queue at
    // most once. Without it, a fill colour equal to a neighbour's colour could queue pixels again
    // and again. The index is y * w + x, widened to size_t before multiplying.
    std::vector<bool> seen(static_cast<std::size_t>(w) * h, false);
    std::queue<TPoint> queue;
    queue.push({x, y});
    seen[static_cast<std::size_t>(y) * w + x] = true;
    while (!queue.empty()) {
        const TPoint p = queue.front();
        queue.pop();
        b.ScanLine(p.Y)[p.X] = fill;
        const TPoint next[] = {{p.X + 1, p.Y}, {p.X - 1, p.Y}, {p.X, p.Y + 1}, {p.X, p.Y - 1}};
        for (const TPoint n : next) {
            if (n.X < 0 || n.Y < 0 || n.X >= w || n.Y >= h) {
                continue;
            }
            const std::size_t i = static_cast<std::size_t>(n.Y) * w + n.X;
            // Only the border colour stops the spread; pixels already of the fill colour are still
            // entered, which is why visited pixels are tracked in seen rather than by their
            // colour.
            if (!seen[i] && b.ScanLine(n.Y)[n.X] != border) {
                seen[i] = true;
                queue.push(n);
            }
        }
    }
}

// The clear brush leaves only the outline. Rectangle(1, 0, 6, 5) covers columns 1 and 5 and rows 0
// and 4, right and bottom exclusive, leaving a 3 by 3 interior. The expected mask takes that
// outline to be black.
TEST(FloodFill, StopsAtTheBorderColourOnly) {
    TBitmap b = Filled(7, 5, clWhite);
    TCanvas& c = b.Canvas();
    c.Brush().Style = bsClear;
    c.Rectangle(1, 0, 6, 5);
    c.SetPixel(3, 2, clRed);  // not the border colour: filled over
    c.Brush().Style = bsSolid;
    c.Brush().Color = clBlue;
    c.FloodFill(2, 2, clBlack);
    EXPECT_EQ(Mask(b, clBlue),
              ".......\n"
              "..###..\n"
              "..###..\n"
              "..###..\n"
              ".......\n");
}

// The line paints the anti-diagonal x + y = 11, whose pixels touch only at corners. A 4-connected
// fill from (0, 0) stays above it: row y holds 11 - y pixels for y = 0..10, 66 in all, which is 11
// * 12 / 2.
TEST(FloodFill, IsFourConnectedAndDoesNotLeakThroughADiagonalLine) {
    TBitmap b = Filled(12, 12, clWhite);
    TCanvas& c = b.Canvas();
    c.MoveTo(0, 11);
    c.LineTo(12, -1);
    c.Brush().Color = clGreen;
    c.FloodFill(0, 0, clBlack);
    // Above the anti-diagonal: x + y < 11.
    EXPECT_EQ(CountPixels(b, clGreen), 11 * 12 / 2);
    // (11, 11) lies below the line, so reaching it would mean a diagonal leak.
    EXPECT_EQ(c.Pixel(11, 11), clWhite);
}

TEST(FloodFill, NothingHappensOutsideOrOnTheBorder) {
    TBitmap b = Filled(5, 5, clWhite);
    b.Canvas().SetPixel(2, 2, clBlack);
    // A copy taken before the fills, for comparison after them.
    const TBitmap before = b;
    b.Canvas().Brush().Color = clRed;
    // The INT_MIN, INT_MAX seed checks that coordinates at the ends of int are rejected like any
    // other outside seed.
    for (const TPoint p : {TPoint{-1, 2}, TPoint{5, 0}, TPoint{2, 2}, TPoint{INT_MIN, INT_MAX}}) {
        b.Canvas().FloodFill(p.X, p.Y, clBlack);
    }
    EXPECT_EQ(Difference(b, before), "");
}

// Red is already in the region, at the seed and at (1, 7). The fill must neither stop at its own
// colour nor fail to finish, and must leave all 81 pixels red.
TEST(FloodFill, TerminatesWhenTheBrushColourIsAlreadyInTheRegion) {
    TBitmap b = Filled(9, 9, clWhite);
    TCanvas& c = b.Canvas();
    c.SetPixel(4, 4, clRed);
    c.SetPixel(1, 7, clRed);
    c.Brush().Color = clRed;
    c.FloodFill(4, 4, clBlack);
    EXPECT_EQ(CountPixels(b, clRed), 81);
    // Now every pixel and the border are both red, so the seed lies on the border and nothing may
    // change; a white brush would show any stray painting.
    c.Brush().Color = clWhite;
    c.FloodFill(0, 0, clRed);  // the seed has the border colour
    EXPECT_EQ(CountPixels(b, clRed), 81);
}

// Brush and border are both black: the region is painted once, and the call must still return with
// all 24 pixels black.
TEST(FloodFill, BrushOfTheBorderColourFillsOnce) {
    TBitmap b = Filled(6, 4, clWhite);
    b.Canvas().Brush().Color = clBlack;
    b.Canvas().FloodFill(3, 1, clBlack);
    EXPECT_EQ(CountPixels(b, clBlack), 24);
}

// The expected mask shows the fill stopping at the black pixel at x = 3, so clWindowFrame is
// matched by the RGB value it resolves to rather than by its own constant.
TEST(FloodFill, SystemBorderColourComparesByItsRgbValue) {
    TBitmap b = Filled(6, 1, clWhite);
    b.Canvas().SetPixel(3, 0, clBlack);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().FloodFill(0, 0, clWindowFrame);
    EXPECT_EQ(Mask(b, clRed), "###...\n");
}

// Random pictures of a few colours, random seeds and borders; the fast fill must equal the
// breadth-first definition. A failure prints the seed that rebuilds the case.
TEST(FloodFill, MatchesTheReferenceOnRandomPictures) {
    const TColor palette[] = {clBlack, clWhite, clRed, clBlue};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        // Widths 1..40 and heights 1..30, so single-row and single-column pictures occur.
        const int w = 1 + static_cast<int>(random() % 40);
        const int h = 1 + static_cast<int>(random() % 30);
        // colours is 2..4: black for walls plus 1..3 other palette entries, picked from
        // palette[1..colours - 1].
        const int colours = 2 + static_cast<int>(random() % 3);
        // Percentage of wall pixels, 0..59.
        const int density = static_cast<int>(random() % 60);
        TBitmap picture(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool wall = static_cast<int>(random() % 100) < density;
                picture.ScanLine(y)[x] =
                    wall ? clBlack : palette[1 + random() % static_cast<unsigned>(colours - 1)];
            }
        }
        const int x = static_cast<int>(random() % static_cast<unsigned>(w));
        const int y = static_cast<int>(random() % static_cast<unsigned>(h));
        // Border and fill are drawn independently from all four colours, so they may coincide with
        // each other, with the walls or with the seed's colour.
        const TColor border = palette[random() % 4];
        const TColor fill = palette[random() % 4];
        TBitmap expected = picture;
        ReferenceFill(expected, x, y, border, fill);
        TBitmap actual = picture;
        actual.Canvas().Brush().Color = fill;
        actual.Canvas().FloodFill(x, y, border);
        const std::string diff = Difference(actual, expected);
        // ASSERT stops at the first failing seed; the message gives all inputs to rebuild the
        // case.
        ASSERT_EQ(diff, "") << "seed " << seed << ": FloodFill(" << x << ", " << y << ") on " << w
                            << "x" << h << " border " << std::hex << border << " fill " << fill;
    }
}

}  // namespace
}  // namespace platform
