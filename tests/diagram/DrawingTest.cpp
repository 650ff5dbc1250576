/*
 * Checks small drawing helpers: TBltBitmap's MakeLike, the side area's width, pixel clamping, the
 * diagram font and DrawBox. Each test builds its own bitmap or values; only the palette test
 * changes shared state, the system colours, and it resets them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "diagram/Drawing.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace {

using platform::TColor;

TEST(BltBitmap, MakeLikeTakesTheSizeAndTheWindowFrameColour) {
    const platform::TBitmap source(7, 5);
    pd::TBltBitmap bitmap;
    // The 3 x 3 size set here must give way to the source's 7 x 5.
    bitmap.SetSize(3, 3);
    bitmap.MakeLike(source);
    ASSERT_EQ(bitmap.Width(), 7);
    ASSERT_EQ(bitmap.Height(), 5);
    // clWindowFrame is a system colour, so it is turned into RGB before being compared with
    // pixels.
    const TColor frame = platform::ColorToRGB(platform::clWindowFrame);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(bitmap.Canvas().Pixel(x, y), frame) << x << "," << y;
        }
    }
}

TEST(BltBitmap, MakeLikeFollowsTheHostPalette) {
    platform::SetSystemColor(platform::clWindowFrame, platform::RGB(1, 2, 3));
    const platform::TBitmap source(2, 2);
    pd::TBltBitmap bitmap;
    bitmap.MakeLike(source);
    // The colours are reset before the check, so a failure cannot pass the changed palette on to
    // later tests; the bitmap keeps the colour it was filled with.
    platform::ResetSystemColors();
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), platform::RGB(1, 2, 3));
}

TEST(BltBitmap, MakeLikeAnEmptyBitmapIsEmpty) {
    pd::TBltBitmap bitmap;
    bitmap.SetSize(4, 4);
    // A default bitmap is 0 x 0, and the earlier 4 x 4 must not survive.
    bitmap.MakeLike(platform::TBitmap());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST(SideAreaWidth, IsAboutAThirdOfTheControlUpTo180) {
    // round(sqrt(w) * sqrt(w / 12)) = round(w / 3.4641): 469 -> 135.39, 559 -> 161.37,
    // 620 -> 178.98, 624 -> 180.13 (capped).
    const std::pair<int, int> rows[] = {{0, 0},     {469, 135}, {559, 161},
                                        {620, 179}, {624, 180}, {2000, 180}};
    for (const auto& [width, side] : rows) {
        EXPECT_EQ(pd::SideAreaWidth(width), side) << width;
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. PixelLimit - 0.6 lies
// 0.4 from PixelLimit - 1 and rounds there. Anything beyond the limit, infinities included, stops
// at plus or minus PixelLimit, and NaN gives 0.
TEST(ClampedPixel, RoundsHalvesToEvenAndHoldsFarValuesWithinTheLimit) {
    const struct {
        const char* Label;
        double Value;
        int Expected;
    } rows[] = {
        {"zero", 0, 0},
        {"below a half", 2.49, 2},
        {"half to even below", 2.5, 2},
        {"half to even above", 3.5, 4},
        {"negative half", -2.5, -2},
        {"just inside the limit", pd::PixelLimit - 0.6, pd::PixelLimit - 1},
        {"far right", 1e300, pd::PixelLimit},
        {"far left", -1e300, -pd::PixelLimit},
        {"infinity", std::numeric_limits<double>::infinity(), pd::PixelLimit},
        {"minus infinity", -std::numeric_limits<double>::infinity(), -pd::PixelLimit},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pd::ClampedPixel(row.Value), row.Expected) << row.Label;
    }
    // These results fit PixelAt adding its arguments within the same limit: 100 + -30 = 70, while
    // PixelLimit + PixelLimit stops at PixelLimit and -PixelLimit - 5 at -PixelLimit.
    EXPECT_EQ(pd::PixelAt(pd::PixelLimit, pd::PixelLimit), pd::PixelLimit);
    EXPECT_EQ(pd::PixelAt(-pd::PixelLimit, -5), -pd::PixelLimit);
    EXPECT_EQ(pd::PixelAt(100, -30), 70);
}

TEST(DiagramFont, GrowsWithTheDiagramWithinItsLimits) {
    // trunc(sqrt(width / 3)) - shrink, held within 1..maxSize: 278 / 3 = 92.7 -> 9.
    const struct {
        int Width;
        int Shrink;
        int MaxSize;
        int Expected;
    } rows[] = {
        {278, 2, 8, 7},    {278, 1, 10, 8}, {278, 0, 8, 8},
        {2000, 1, 10, 10}, {3, 0, 8, 1},    {0, 2, 8, 1},
    };
    for (const auto& row : rows) {
        const platform::TFont font = pd::DiagramFont(row.Width, row.Shrink, row.MaxSize);
        EXPECT_EQ(font.Size, row.Expected) << row.Width << " - " << row.Shrink;
        EXPECT_EQ(font.Name, "Arial");
        EXPECT_EQ(font.Color, platform::clBlack);
        EXPECT_FALSE(font.Italic);
    }
    EXPECT_TRUE(pd::DiagramFont(278, 1, 8, true).Italic);
}

TEST(DrawBox, FramesAWhiteBoxAndShadowsItRightAndBelow) {
    platform::TBitmap bitmap(20, 20);
    platform::TCanvas& canvas = bitmap.Canvas();
    // A red background first, so pixels that DrawBox leaves alone can be told from its white and
    // black.
    canvas.Brush() = platform::TBrush{platform::clRed, platform::bsSolid};
    canvas.FillRect({0, 0, 20, 20});
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    // The arguments are the box, the right shadow and the bottom shadow: (11, 3) lies above the
    // right shadow's top at 4, and (3, 9) left of the bottom shadow's start at 4.
    pd::DrawBox(canvas, {2, 2, 10, 8}, {10, 4, 12, 10}, {4, 8, 12, 10});
    const struct {
        const char* Label;
        int X;
        int Y;
        TColor Expected;
    } rows[] = {
        {"frame", 2, 2, platform::clBlack},           {"inside", 5, 5, platform::clWhite},
        {"right shadow", 11, 5, platform::clBlack},   {"bottom shadow", 6, 9, platform::clBlack},
        {"beside the shadow", 3, 9, platform::clRed}, {"above the shadow", 11, 3, platform::clRed},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(canvas.Pixel(row.X, row.Y), row.Expected) << row.Label;
    }
    // The canvas's brush is left white after the call.
    EXPECT_EQ(canvas.Brush().Color, platform::clWhite);
}

}  // namespace
