/*
 * Tests the diagram's rubber-band drawing on a bitmap. Guide lines and band outlines must come off
 * again without a trace, and an area label must open beside the pointer. A guide overlay keeps the
 * lines it showed. Erase undoes Show, Restore draws them again after the bitmap is repainted, and
 * Forget drops them so Restore draws nothing. Guide and band drawing must both leave the canvas
 * pen in copy mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "diagram/Overlay.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace {

using platform::TColor;

// A picture with some colour everywhere, so that an inverted pixel shows.
platform::TBitmap Picture() {
    // x reaches 39 and y reaches 29, giving at most 234 red and 232 green, so no channel is
    // clipped and each pixel's colour differs from every other's.
    platform::TBitmap bitmap(40, 30);
    platform::TCanvas& canvas = bitmap.Canvas();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            canvas.SetPixel(x, y, platform::RGB(x * 6, y * 8, 100));
        }
    }
    return bitmap;
}

// Flattens the bitmap row by row, so two snapshots compare equal only when every pixel matches.
std::vector<TColor> PixelsOf(const platform::TBitmap& bitmap) {
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.push_back(bitmap.Canvas().Pixel(x, y));
        }
    }
    return pixels;
}

TEST(GuideOverlay, ShowingThenErasingLeavesThePictureAsItWas) {
    const struct {
        const char* Label;
        std::vector<pd::TGuideLine> Lines;
    } rows[] = {
        {"the binary control's cross", {{{2, 12}, {38, 12}}, {{20, 1}, {20, 28}}}},
        {"the ternary control's three from the pointer",
         {{{20, 12}, {33, 12}}, {{20, 12}, {27, 28}}, {{20, 12}, {14, 2}}}},
        {"lines running off the picture", {{{-10, 5}, {60, 5}}, {{5, -10}, {5, 60}}}},
    };
    for (const auto& row : rows) {
        platform::TBitmap bitmap = Picture();
        const std::vector<TColor> before = PixelsOf(bitmap);
        pd::TGuideOverlay guides;
        guides.Show(bitmap.Canvas(), row.Lines);
        EXPECT_TRUE(guides.Shown()) << row.Label;
        // Showing must change some pixel, or the equality after Erase would pass with nothing
        // drawn.
        EXPECT_NE(PixelsOf(bitmap), before) << row.Label;
        EXPECT_EQ(bitmap.Canvas().Pen().Mode, platform::pmCopy) << row.Label;
        guides.Erase(bitmap.Canvas());
        EXPECT_FALSE(guides.Shown()) << row.Label;
        // Erase must give back every pixel exactly, also where two lines cross or a line runs past
        // the edges.
        EXPECT_EQ(PixelsOf(bitmap), before) << row.Label;
        // A second erase finds nothing to take away.
        guides.Erase(bitmap.Canvas());
        EXPECT_EQ(PixelsOf(bitmap), before) << row.Label;
    }
}

TEST(GuideOverlay, RestoringOnAFreshPictureLetsTheNextEraseFindThem) {
    const pd::TGuideLine lines[] = {{{2, 12}, {38, 12}}, {{20, 1}, {20, 28}}};
    platform::TBitmap bitmap = Picture();
    pd::TGuideOverlay guides;
    guides.Show(bitmap.Canvas(), lines);
    const std::vector<TColor> withGuides = PixelsOf(bitmap);

    // Assigning a fresh picture wipes the guides as a repaint would, without telling the overlay;
    // Restore then draws them again, so the bitmap matches the state with guides.
    bitmap = Picture();  // a paint
    guides.Restore(bitmap.Canvas());
    EXPECT_EQ(PixelsOf(bitmap), withGuides);
    guides.Erase(bitmap.Canvas());
    EXPECT_EQ(PixelsOf(bitmap), PixelsOf(Picture()));

    // After Forget the overlay keeps no lines, so Restore on a fresh picture leaves it untouched.
    guides.Show(bitmap.Canvas(), lines);
    guides.Forget();
    bitmap = Picture();
    guides.Restore(bitmap.Canvas());
    EXPECT_EQ(PixelsOf(bitmap), PixelsOf(Picture()));
}

TEST(BandOutline, DrawingTheSameOutlineTwiceLeavesThePictureAsItWas) {
    const struct {
        const char* Label;
        std::vector<platform::TPoint> Outline;
    } rows[] = {
        {"the binary control's rectangle", {{5, 5}, {30, 5}, {30, 20}, {5, 20}, {5, 5}}},
        {"the ternary control's triangle", {{5, 25}, {17, 4}, {29, 25}, {5, 25}}},
        {"a rectangle not yet dragged", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& row : rows) {
        platform::TBitmap bitmap = Picture();
        const std::vector<TColor> before = PixelsOf(bitmap);
        // The first draw changes the outline's pixels and the second undoes it; the degenerate
        // rectangle, with all five corners at 0,0, must also cancel out.
        pd::DrawBandOutline(bitmap.Canvas(), row.Outline);
        EXPECT_EQ(bitmap.Canvas().Pen().Mode, platform::pmCopy) << row.Label;
        pd::DrawBandOutline(bitmap.Canvas(), row.Outline);
        EXPECT_EQ(PixelsOf(bitmap), before) << row.Label;
    }
    // A single draw must differ from the picture, so the cancelling above is not just drawing
    // nothing.
    platform::TBitmap bitmap = Picture();
    pd::DrawBandOutline(bitmap.Canvas(), rows[0].Outline);
    EXPECT_NE(PixelsOf(bitmap), PixelsOf(Picture()));
}

TEST(AreaLabel, OpensBesideThePointerAndIsDismissedOnce) {
    const struct {
        const char* Label;
        bool ToTheLeft;
        int InsideX;  // a pixel of the box's tooltip colour, away from the text
        int OutsideX;
    } rows[] = {
        {"to the right", false, 52, 48},
        {"to the left", true, 48, 52},
    };
    for (const auto& row : rows) {
        platform::TBitmap bitmap = Picture();
        // Resized and filled white, so pixels the label leaves alone can be checked against white.
        bitmap.SetSize(100, 60);
        bitmap.Canvas().Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
        bitmap.Canvas().FillRect({0, 0, 100, 60});
        pd::TAreaLabel label;
        EXPECT_FALSE(label.Shown()) << row.Label;
        // The label opens at 50,40; the row's outside column lies on the side away from the box
        // and must stay white.
        label.Show(bitmap.Canvas(), 50, 40, "Liquid", row.ToTheLeft);
        EXPECT_TRUE(label.Shown()) << row.Label;
        EXPECT_EQ(bitmap.Canvas().Font().Size, 8) << row.Label;
        // The small red pointer sits in the corner at the pointer, inside the box's side.
        const int tip = row.ToTheLeft ? 48 : 51;
        EXPECT_EQ(bitmap.Canvas().Pixel(tip, 40 - 2), platform::clRed) << row.Label;
        EXPECT_EQ(bitmap.Canvas().Pixel(row.OutsideX, 40 - 2), platform::clWhite) << row.Label;
        // Dismiss reports true only while a label is shown, so the second call finds none.
        EXPECT_TRUE(label.Dismiss()) << row.Label;
        EXPECT_FALSE(label.Shown()) << row.Label;
        EXPECT_FALSE(label.Dismiss()) << row.Label;
    }
}

}  // namespace
