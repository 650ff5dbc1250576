#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelSupport.h"
#include "pd2c/PD2cDig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace {

using pd2c::TPD2cDig;
using platform::TColor;

constexpr TColor Paper = platform::RGB(10, 200, 30);
const std::string TooSmallText = "Слишком маленький размер окна..";

TColor PixelAt(const TPD2cDig& dig, int x, int y) {
    return static_cast<TColor>(dig.Screen().ScanLine(y)[x]);
}

// Every pixel of the ring `inset` pixels inside the control's edge has the colour.
void ExpectRing(const TPD2cDig& dig, int inset, TColor color) {
    const int right = dig.Width() - 1 - inset;
    const int bottom = dig.Height() - 1 - inset;
    int wrong = 0;
    for (int x = inset; x <= right; ++x) {
        wrong += PixelAt(dig, x, inset) != color;
        wrong += PixelAt(dig, x, bottom) != color;
    }
    for (int y = inset; y <= bottom; ++y) {
        wrong += PixelAt(dig, inset, y) != color;
        wrong += PixelAt(dig, right, y) != color;
    }
    EXPECT_EQ(wrong, 0) << "ring " << inset;
}

// Walks from (x, y) by (dx, dy) over white pixels; the first pixel that is not white.
platform::TPoint FirstNonWhite(const TPD2cDig& dig, int x, int y, int dx, int dy) {
    while (PixelAt(dig, x, y) == platform::clWhite) {
        x += dx;
        y += dy;
    }
    return {x, y};
}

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

class Paint : public ::testing::Test {
  protected:
    void SetUp() override {
        dig.SetSize(559, 563);
        dig.SetPaperColor(Paper);
    }
    TPD2cDig dig;
};

TEST_F(Paint, WithoutBorderThePaperReachesTheEdge) {
    dig.SetBorder(false);
    dig.Update();
    ExpectRing(dig, 0, Paper);
    ExpectRing(dig, 1, Paper);
}

TEST_F(Paint, BorderIsAOnePixelBlackRing) {
    dig.Update();
    ExpectRing(dig, 0, platform::clBlack);
    ExpectRing(dig, 1, Paper);
}

TEST_F(Paint, PaperTakesSystemColoursThroughThePalette) {
    dig.SetPaperColor(platform::clBtnFace);
    dig.Update();
    EXPECT_EQ(PixelAt(dig, 5, 5), platform::ColorToRGB(platform::clBtnFace));
}

TEST_F(Paint, PlotIsWhiteInsideABlackOutline) {
    dig.Update();
    const int midX = dig.PlotLeft() + dig.PlotWidth() / 2;
    const int midY = dig.PlotTop() + dig.PlotHeight() / 2;
    EXPECT_EQ(PixelAt(dig, midX, midY), platform::clWhite);
    // From the centre outwards, white runs into the black outline at the plot's edge.
    const platform::TPoint left = FirstNonWhite(dig, midX, midY, -1, 0);
    EXPECT_EQ(PixelAt(dig, left.X, left.Y), platform::clBlack);
    EXPECT_LE(std::abs(left.X - dig.PlotLeft()), 1);
    const platform::TPoint top = FirstNonWhite(dig, midX, midY, 0, -1);
    EXPECT_EQ(PixelAt(dig, top.X, top.Y), platform::clBlack);
    EXPECT_LE(std::abs(top.Y - dig.PlotTop()), 1);
}

TEST_F(Paint, MarksPaintedOnlyAfterTheImageIsOnScreen) {
    EXPECT_FALSE(dig.Painted());
    std::vector<bool> paintedWhileDrawing;
    dig.Canvas().SetChangeHandler(
        [&](const platform::TRect&) { paintedWhileDrawing.push_back(dig.Painted()); });
    dig.Update();
    dig.Canvas().SetChangeHandler({});
    // The finished picture reaches the screen in one copy.
    EXPECT_EQ(paintedWhileDrawing, std::vector<bool>{false});
    EXPECT_TRUE(dig.Painted());
}

// Control widths whose plot is exactly `plotWidth` pixels wide (the height leaves the width
// alone).
int WidthForPlotWidth(int plotWidth) {
    for (int width = 200; width < 600; ++width) {
        TPD2cDig probe;
        probe.SetSize(width, 600);
        probe.ComputeLayout();
        if (probe.PlotWidth() == plotWidth) {
            return width;
        }
    }
    return -1;
}

int CountPixels(const TPD2cDig& dig, TColor color, const platform::TRect& skip) {
    int count = 0;
    for (int y = 0; y < dig.Height(); ++y) {
        for (int x = 0; x < dig.Width(); ++x) {
            const bool skipped =
                x >= skip.Left && x < skip.Right && y >= skip.Top && y < skip.Bottom;
            count += !skipped && PixelAt(dig, x, y) == color;
        }
    }
    return count;
}

TEST(PaintThreshold, PlotOf120PixelsShowsTheMessageOnly) {
    const int width = WidthForPlotWidth(120);
    ASSERT_GT(width, 0);
    TPD2cDig dig;
    dig.SetSize(width, 600);
    dig.SetPaperColor(Paper);
    dig.Update();
    ASSERT_EQ(dig.PlotWidth(), 120);
    EXPECT_TRUE(dig.Painted());

    // The message in the canvas's default font, on a white cell at (4, 4).
    platform::TBitmap measure(1, 1);
    const int textWidth = measure.Canvas().TextWidth(TooSmallText);
    const int textHeight = measure.Canvas().TextHeight(TooSmallText);
    ASSERT_GT(textWidth, 0);
    const platform::TRect cell{4, 4, 4 + textWidth, 4 + textHeight};
    int white = 0;
    int dark = 0;
    for (int y = cell.Top; y < cell.Bottom; ++y) {
        for (int x = cell.Left; x < cell.Right; ++x) {
            const TColor c = PixelAt(dig, x, y);
            white += c == platform::clWhite;
            dark += platform::GetRValue(c) < 100 && platform::GetGValue(c) < 100;
        }
    }
    EXPECT_GT(white, textWidth * textHeight / 2);
    EXPECT_GT(dark, 10);
    // No white plot anywhere, and nothing but paper where it would be.
    EXPECT_EQ(CountPixels(dig, platform::clWhite, cell), 0);
    const int midX = dig.PlotLeft() + dig.PlotWidth() / 2;
    const int midY = dig.PlotTop() + dig.PlotHeight() / 2;
    EXPECT_EQ(PixelAt(dig, midX, midY), Paper);
}

TEST(PaintThreshold, PlotOf121PixelsIsDrawn) {
    const int width = WidthForPlotWidth(121);
    ASSERT_GT(width, 0);
    TPD2cDig dig;
    dig.SetSize(width, 600);
    dig.SetPaperColor(Paper);
    dig.Update();
    ASSERT_EQ(dig.PlotWidth(), 121);
    const int midX = dig.PlotLeft() + dig.PlotWidth() / 2;
    const int midY = dig.PlotTop() + dig.PlotHeight() / 2;
    EXPECT_EQ(PixelAt(dig, midX, midY), platform::clWhite);
    EXPECT_NE(PixelAt(dig, 5, 5), platform::clWhite);
    const platform::TPoint right = FirstNonWhite(dig, midX, midY, 1, 0);
    EXPECT_EQ(PixelAt(dig, right.X, right.Y), platform::clBlack);
    EXPECT_LE(std::abs(right.X - (dig.PlotLeft() + dig.PlotWidth())), 1);
    const platform::TPoint bottom = FirstNonWhite(dig, midX, midY, 0, 1);
    EXPECT_EQ(PixelAt(dig, bottom.X, bottom.Y), platform::clBlack);
    EXPECT_LE(std::abs(bottom.Y - (dig.PlotTop() + dig.PlotHeight())), 1);
}

TEST(PaintThreshold, DegenerateSizesPaintWithoutHarm) {
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 50}, {50, 2}, {60, 60}}) {
        TPD2cDig dig;
        dig.SetSize(width, height);
        dig.Update();
        EXPECT_TRUE(dig.Painted()) << width << "x" << height;
        EXPECT_EQ(dig.Screen().Width(), width);
    }
}

}  // namespace
