#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "support/BinaryControlFixture.h"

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

// A control width whose plot is exactly `plotWidth` pixels wide (the height leaves the width
// alone).
int WidthForPlotWidth(int plotWidth) {
    for (int width = 200; width < 600; ++width) {
        if (pd2c::ComputeLayout(width, 600, true).Plot.Width == plotWidth) {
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

// The message for a window that is too small, in the canvas's default font on a white cell at
// (4, 4).
platform::TRect TooSmallCell() {
    const platform::TBitmap measure(1, 1);
    return {4, 4, 4 + measure.Canvas().TextWidth(TooSmallText),
            4 + measure.Canvas().TextHeight(TooSmallText)};
}

// Dark glyph pixels on the message's white cell.
bool ShowsTheMessage(const TPD2cDig& dig) {
    const platform::TRect cell = TooSmallCell();
    int white = 0;
    int dark = 0;
    for (int y = cell.Top; y < std::min(cell.Bottom, dig.Height()); ++y) {
        for (int x = cell.Left; x < std::min(cell.Right, dig.Width()); ++x) {
            const TColor c = PixelAt(dig, x, y);
            white += c == platform::clWhite;
            dark += platform::GetRValue(c) < 100 && platform::GetGValue(c) < 100;
        }
    }
    return white > cell.Width() * cell.Height() / 2 && dark > 10;
}

// A plot of 120 pixels or less is not drawn: only the message on the paper. From 121 the plot
// is drawn, white inside its black outline, and there is no message.
TEST(PaintThreshold, PlotWiderThan120PixelsIsDrawnNarrowerShowsTheMessage) {
    for (const int plotWidth : {120, 121}) {
        SCOPED_TRACE("plot " + std::to_string(plotWidth) + " pixels wide");
        const int width = WidthForPlotWidth(plotWidth);
        ASSERT_GT(width, 0);
        TPD2cDig dig;
        dig.SetSize(width, 600);
        dig.SetPaperColor(Paper);
        dig.Update();
        ASSERT_EQ(dig.PlotWidth(), plotWidth);
        EXPECT_TRUE(dig.Painted());

        const bool drawn = plotWidth > 120;
        EXPECT_EQ(ShowsTheMessage(dig), !drawn);
        const int midX = dig.PlotLeft() + dig.PlotWidth() / 2;
        const int midY = dig.PlotTop() + dig.PlotHeight() / 2;
        if (!drawn) {
            EXPECT_EQ(CountPixels(dig, platform::clWhite, TooSmallCell()), 0);
            EXPECT_EQ(PixelAt(dig, midX, midY), Paper);
            continue;
        }
        EXPECT_EQ(PixelAt(dig, midX, midY), platform::clWhite);
        const platform::TPoint right = FirstNonWhite(dig, midX, midY, 1, 0);
        EXPECT_EQ(PixelAt(dig, right.X, right.Y), platform::clBlack);
        EXPECT_LE(std::abs(right.X - (dig.PlotLeft() + dig.PlotWidth())), 1);
        const platform::TPoint bottom = FirstNonWhite(dig, midX, midY, 0, 1);
        EXPECT_EQ(PixelAt(dig, bottom.X, bottom.Y), platform::clBlack);
        EXPECT_LE(std::abs(bottom.Y - (dig.PlotTop() + dig.PlotHeight())), 1);
    }
}

// Sizes far too small for a plot still paint: the border ring, the paper inside it, and the
// message's cell where it falls; never a plot.
TEST(PaintThreshold, DegenerateSizesPaintTheBorderAndPaperOnly) {
    const platform::TRect cell = TooSmallCell();
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 50}, {50, 2}, {3, 3}, {60, 60}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TPD2cDig dig;
        dig.SetSize(width, height);
        dig.SetPaperColor(Paper);
        dig.Update();
        EXPECT_TRUE(dig.Painted());
        ASSERT_EQ(dig.Screen().Width(), width);
        ASSERT_EQ(dig.Screen().Height(), height);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                const bool inCell =
                    x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom;
                if (inCell) {
                    continue;  // the message's cell may cover the ring too
                }
                wrong += PixelAt(dig, x, y) != (ring ? platform::clBlack : Paper);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The inside of a 3 x 3 control is one paper pixel.
    TPD2cDig tiny;
    tiny.SetSize(3, 3);
    tiny.SetPaperColor(Paper);
    tiny.Update();
    EXPECT_EQ(PixelAt(tiny, 1, 1), Paper);
}

}  // namespace
