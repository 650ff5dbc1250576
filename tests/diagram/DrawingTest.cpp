#include <gtest/gtest.h>

#include "diagram/Drawing.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace {

using platform::TColor;

TEST(BltBitmap, MakeLikeTakesTheSizeAndTheWindowFrameColour) {
    const platform::TBitmap source(7, 5);
    pd::TBltBitmap bitmap;
    bitmap.SetSize(3, 3);
    bitmap.MakeLike(source);
    ASSERT_EQ(bitmap.Width(), 7);
    ASSERT_EQ(bitmap.Height(), 5);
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
    platform::ResetSystemColors();
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), platform::RGB(1, 2, 3));
}

TEST(BltBitmap, MakeLikeAnEmptyBitmapIsEmpty) {
    pd::TBltBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.MakeLike(platform::TBitmap());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
}

}  // namespace
