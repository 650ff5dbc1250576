#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Control.h"

namespace platform {
namespace {

constexpr std::array<double, 6> Scales = {1.0, 1.25, 1.5, 2.0, 3.0, 0.5};

// floor(v * scale + 0.5), the mapping Canvas.h states, worked out independently.
int Mapped(int v, double scale) {
    return static_cast<int>(std::floor(v * scale + 0.5));
}

TBitmap White(int width, int height, double scale) {
    TBitmap b;
    b.SetLogicalSize(width, height, scale);
    b.Canvas().Brush() = TBrush{clWhite, bsSolid};
    b.Canvas().FillRect({0, 0, width, height});
    return b;
}

// The device pixel (x, y), read past the mapping.
TColor DevicePixel(const TBitmap& b, int x, int y) {
    return static_cast<TColor>(b.ScanLine(y)[x]);
}

// The device columns of row y that hold colour c.
std::vector<int> ColumnsOf(const TBitmap& b, int y, TColor c) {
    std::vector<int> columns;
    for (int x = 0; x < b.Width(); ++x) {
        if (DevicePixel(b, x, y) == c) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST(DeviceScale, BitmapIsTheMappedSizeAndKeepsItsLogicalSize) {
    for (const double scale : Scales) {
        TBitmap b;
        b.SetLogicalSize(101, 37, scale);
        EXPECT_EQ(b.Width(), Mapped(101, scale)) << scale;
        EXPECT_EQ(b.Height(), Mapped(37, scale)) << scale;
        EXPECT_EQ(b.LogicalWidth(), 101);
        EXPECT_EQ(b.Scale(), scale);
        const TBitmap copy(b);
        EXPECT_EQ(copy.Scale(), scale);
        EXPECT_EQ(copy.LogicalHeight(), 37);
    }
    TBitmap odd;
    odd.SetLogicalSize(10, 10, std::nan(""));
    EXPECT_EQ(odd.Scale(), 1.0);
    odd.SetLogicalSize(10, 10, 100.0);
    EXPECT_EQ(odd.Scale(), MaxDeviceScale);
}

// Rectangles and fills land on the mapped edges, so neighbours that share a logical edge share
// the device one: no gap and no overlap between them at any scale.
TEST(DeviceScale, RectangleEdgesAreMappedAndSharedWithNeighbours) {
    for (const double scale : Scales) {
        TBitmap b = White(40, 20, scale);
        TCanvas& c = b.Canvas();
        c.Brush().Color = clRed;
        c.FillRect({3, 2, 11, 9});
        c.Brush().Color = clBlue;
        c.FillRect({11, 2, 17, 9});
        const int row = Mapped(5, scale);
        const std::vector<int> red = ColumnsOf(b, row, clRed);
        const std::vector<int> blue = ColumnsOf(b, row, clBlue);
        ASSERT_FALSE(red.empty()) << scale;
        ASSERT_FALSE(blue.empty()) << scale;
        EXPECT_EQ(red.front(), Mapped(3, scale)) << scale;
        EXPECT_EQ(red.back() + 1, Mapped(11, scale)) << scale;
        EXPECT_EQ(blue.front(), Mapped(11, scale)) << scale;
        EXPECT_EQ(blue.back() + 1, Mapped(17, scale)) << scale;

        // An outlined rectangle with a 1-pixel pen: its left edge is one pen wide.
        TBitmap framed = White(40, 20, scale);
        framed.Canvas().Pen() = TPen{clBlack, 1, pmCopy};
        framed.Canvas().Brush().Style = bsClear;
        framed.Canvas().Rectangle(5, 4, 30, 15);
        const std::vector<int> black = ColumnsOf(framed, Mapped(9, scale), clBlack);
        ASSERT_EQ(black.size(), 2 * static_cast<std::size_t>(DevicePenWidth(1, scale))) << scale;
        EXPECT_EQ(black.front(), Mapped(5, scale) - DevicePenWidth(1, scale) / 2) << scale;
    }
}

// A vertical line is as wide as the scaled pen, and a diagonal one stays 8-connected at every
// scale (a 4-connected fill cannot cross it).
TEST(DeviceScale, LineWidthGrowsWithTheScale) {
    for (const double scale : Scales) {
        for (const int pen : {1, 2, 3}) {
            TBitmap b = White(40, 40, scale);
            TCanvas& c = b.Canvas();
            c.Pen() = TPen{clBlack, pen, pmCopy};
            c.MoveTo(20, 2);
            c.LineTo(20, 38);
            const std::vector<int> black = ColumnsOf(b, Mapped(20, scale), clBlack);
            const int expected = std::max(1, Mapped(pen, scale));
            EXPECT_EQ(static_cast<int>(black.size()), expected) << scale << " pen " << pen;
            EXPECT_EQ(DevicePenWidth(pen, scale), expected);
        }
        TBitmap d = White(40, 40, scale);
        d.Canvas().Pen() = TPen{clBlack, 1, pmCopy};
        d.Canvas().MoveTo(0.0, 39.7);
        d.Canvas().LineTo(39.6, 0.2);
        d.Canvas().Brush() = TBrush{clRed, bsSolid};
        d.Canvas().FloodFill(1, 1, clBlack);
        EXPECT_EQ(DevicePixel(d, d.Width() - 1, d.Height() - 1), clWhite) << scale;
    }
}

// The unrounded entry points round like round-half-even at scale 1 (as the curves did before
// they reached the canvas) and place points between the logical lattice at finer scales.
TEST(DeviceScale, UnroundedLinesUseTheDeviceResolution) {
    struct Case {
        double scale;
        double y;
        int row;
    };
    const Case cases[] = {{1.0, 10.5, 10}, {1.0, 11.5, 12},  {1.0, 10.4, 10},
                          {2.0, 10.5, 21}, {2.0, 10.26, 21}, {3.0, 10.5, 32}};
    for (const Case& k : cases) {
        TBitmap b = White(30, 30, k.scale);
        TCanvas& c = b.Canvas();
        c.Pen() = TPen{clBlack, 1, pmCopy};
        // A thin pen at scale 1 to see the row itself.
        c.MoveTo(2.0, k.y);
        c.LineTo(25.0, k.y);
        const int pen = DevicePenWidth(1, k.scale);
        const int first = k.row - pen / 2;
        for (int y = 0; y < b.Height(); ++y) {
            const bool inLine = first <= y && y < first + pen;
            EXPECT_EQ(DevicePixel(b, Mapped(10, k.scale), y) == clBlack, inLine)
                << k.scale << " y " << k.y << " row " << y;
        }
    }
}

TEST(DeviceScale, TextMetricsGrowWithTheScaleAndStayLogical) {
    TFont font;
    font.Name = "Arial";
    font.Size = 10;
    TBitmap one = White(200, 50, 1.0);
    one.Canvas().Font() = font;
    const int width = one.Canvas().TextWidth("Temperature");
    const int height = one.Canvas().TextHeight("T");
    for (const double scale : Scales) {
        TBitmap b = White(200, 50, scale);
        TCanvas& c = b.Canvas();
        c.Font() = font;
        // Logical figures stay near the scale-1 ones (hinting moves them a little).
        EXPECT_NEAR(c.TextWidth("Temperature"), width, 0.1 * width + 2) << scale;
        EXPECT_NEAR(c.TextHeight("T"), height, 0.15 * height + 1) << scale;
        c.Brush() = TBrush{clYellow, bsSolid};
        c.TextOut(10, 10, "Temperature");
        // The filled cell is the logical cell TextWidth x TextHeight mapped to device pixels;
        // the device glyphs, hinted at their own size, may pass it, but no fill does.
        const TRect cell{DeviceCoordinate(10, scale), DeviceCoordinate(10, scale),
                         DeviceCoordinate(10 + c.TextWidth("Temperature"), scale),
                         DeviceCoordinate(10 + c.TextHeight("T"), scale)};
        int unfilled = 0;
        int filledOutside = 0;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                const bool inside =
                    x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom;
                const TColor p = DevicePixel(b, x, y);
                unfilled += inside && p == clWhite ? 1 : 0;
                filledOutside += !inside && p == clYellow ? 1 : 0;
            }
        }
        EXPECT_EQ(unfilled, 0) << scale;
        EXPECT_EQ(filledOutside, 0) << scale;
        EXPECT_EQ(c.PenPos().X, 10 + c.TextWidth("Temperature"));
    }
}

TEST(DeviceScale, FloodFillAndPixelWorkAtTheMappedPoint) {
    for (const double scale : Scales) {
        TBitmap b = White(40, 40, scale);
        TCanvas& c = b.Canvas();
        c.Pen() = TPen{clBlack, 1, pmCopy};
        c.Brush().Style = bsClear;
        c.Rectangle(5, 5, 20, 20);
        c.Brush() = TBrush{clLime, bsSolid};
        c.FloodFill(12, 12, clBlack);
        EXPECT_EQ(c.Pixel(12, 12), clLime) << scale;
        EXPECT_EQ(c.Pixel(30, 30), clWhite) << scale;
        EXPECT_EQ(c.Pixel(5, 12), clBlack) << scale;
        EXPECT_EQ(DevicePixel(b, Mapped(12, scale), Mapped(12, scale)), clLime) << scale;
        c.SetPixel(30, 31, clRed);
        EXPECT_EQ(DevicePixel(b, Mapped(30, scale), Mapped(31, scale)), clRed) << scale;
        EXPECT_EQ(c.Pixel(30, 31), clRed) << scale;
        EXPECT_EQ(c.Pixel(40, 0), clInvalid) << scale;
    }
}

TEST(DeviceScale, DrawCopiesASameScaleSourcePixelForPixel) {
    for (const double scale : Scales) {
        TBitmap source;
        source.SetLogicalSize(10, 10, scale);
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                source.ScanLine(y)[x] = static_cast<std::uint32_t>(x * 7 + y * 1000);
            }
        }
        TBitmap target = White(30, 30, scale);
        target.Canvas().Draw(5, 6, source);
        const int x0 = Mapped(5, scale);
        const int y0 = Mapped(6, scale);
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                ASSERT_EQ(target.ScanLine(y0 + y)[x0 + x], source.ScanLine(y)[x]) << scale;
            }
        }
        // A logical bitmap drawn on a scaled canvas covers its logical rectangle.
        TBitmap plain(10, 10);
        plain.Canvas().Brush() = TBrush{clRed, bsSolid};
        plain.Canvas().FillRect({0, 0, 10, 10});
        TBitmap onScaled = White(30, 30, scale);
        onScaled.Canvas().Draw(5, 6, plain);
        EXPECT_EQ(ColumnsOf(onScaled, Mapped(10, scale), clRed).size(),
                  static_cast<std::size_t>(Mapped(15, scale) - Mapped(5, scale)))
            << scale;
    }
}

// The control stays logical for its callers (layout and mouse input); only its screen bitmap is
// device-sized, and a later resize keeps the scale.
TEST(DeviceScale, ControlScreenIsDeviceSizedAndItsSizeStaysLogical) {
    Control control;
    control.SetSize(300, 200);
    control.Update();
    control.SetDeviceScale(2.0);
    EXPECT_TRUE(control.PaintPending());
    EXPECT_EQ(control.Width(), 300);
    EXPECT_EQ(control.Height(), 200);
    EXPECT_EQ(control.Screen().Width(), 600);
    EXPECT_EQ(control.Screen().Height(), 400);
    control.SetSize(150, 100);
    EXPECT_EQ(control.DeviceScale(), 2.0);
    EXPECT_EQ(control.Screen().Width(), 300);
    control.Update();
    EXPECT_EQ(control.Canvas().Pixel(149, 99), ColorToRGB(clBtnFace));
    EXPECT_EQ(static_cast<TColor>(control.Screen().ScanLine(199)[299]), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace platform
