/*
 * Shared drawing helpers for both diagram controls: pixel rounding and clamping, the sizes of the
 * side area and font derived from the control's width, and the drawing of the picture's frame,
 * readout boxes and pointer labels. StartPicture leaves the pen and brush that the frame or
 * triangle is then drawn with, and DrawBox and DrawAreaLabel each change the brush as they go.
 */
#include "diagram/Drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd {

namespace {

constexpr int MaxSideWidth = 180;

}  // namespace

int ClampedPixel(double v) {
    return std::clamp(platform::RoundEven(v), -PixelLimit, PixelLimit);
}

// The sum is taken in long long so that large inputs cannot overflow int: 2^30 + 2^30 would exceed
// INT_MAX, but here it clamps to PixelLimit.
int PixelAt(int origin, int offset) {
    return static_cast<int>(std::clamp(static_cast<long long>(origin) + offset,
                                       static_cast<long long>(-PixelLimit),
                                       static_cast<long long>(PixelLimit)));
}

int SideAreaWidth(int width) {
    const double w = width;
    // sqrt(w) * sqrt(w / 12) is w / sqrt(12), about 0.29 w: width 600 gives 173, while width 700
    // gives 202 and is capped at 180.
    return std::min(platform::RoundEven(std::sqrt(w) * std::sqrt(w / 12)), MaxSideWidth);
}

platform::TFont DiagramFont(int diagramWidth, int shrink, int maxSize, bool italic) {
    // For example, a diagram 300 wide gives sqrt(100) = 10; with shrink 2 the font is 8 points.
    const int size = platform::Trunc(std::sqrt(diagramWidth / 3.0));
    platform::TFont font;
    font.Name = "Arial";
    font.Size = std::clamp(size - shrink, 1, maxSize);
    font.Italic = italic;
    font.Color = platform::clBlack;
    return font;
}

void DrawBox(platform::TCanvas& canvas, const platform::TRect& box,
             const platform::TRect& rightShadow, const platform::TRect& bottomShadow) {
    canvas.Brush().Color = platform::clWhite;
    canvas.Rectangle(box);
    canvas.Brush().Color = platform::clBlack;
    canvas.Rectangle(rightShadow);
    canvas.Rectangle(bottomShadow);
    canvas.Brush().Color = platform::clWhite;
}

void TBltBitmap::MakeLike(const platform::TBitmap& bitmap) {
    SetLogicalSize(bitmap.LogicalWidth(), bitmap.LogicalHeight(), bitmap.Scale());
    platform::TCanvas& canvas = Canvas();
    canvas.Brush().Color = platform::clWindowFrame;
    canvas.Brush().Style = platform::bsSolid;
    canvas.FillRect({0, 0, LogicalWidth(), LogicalHeight()});
}

void StartPicture(platform::TCanvas& canvas, platform::TColor paper, bool border) {
    const int width = canvas.Target().LogicalWidth();
    const int height = canvas.Target().LogicalHeight();
    platform::TRect area{0, 0, width, height};
    if (border) {
        // The ring alone: filling all of it black first would cost a second full-frame fill.
        canvas.Brush() = platform::TBrush{platform::clBlack, platform::bsSolid};
        canvas.FillRect({0, 0, width, 1});
        // Top and bottom rows, then the left and right columns; the corners are filled twice.
        canvas.FillRect({0, height - 1, width, height});
        canvas.FillRect({0, 0, 1, height});
        canvas.FillRect({width - 1, 0, width, height});
        // Only the inside of the ring gets the paper colour.
        area = {1, 1, width - 1, height - 1};
    }
    canvas.Brush() = platform::TBrush{paper, platform::bsSolid};
    canvas.FillBackground(area);
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    canvas.Brush().Color = platform::clWhite;
}

void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft) {
    // Six pixels of horizontal and four of vertical padding around the text.
    int w = canvas.TextWidth(text) + 6;
    const int h = canvas.TextHeight(text) + 4;
    if (toTheLeft) {
        // A negative width mirrors the box to the left of x; the corner stays at the pointer.
        w = -w;
    }
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clInfoBk, platform::bsSolid};
    const std::array<platform::TPoint, 4> label = {
        {{x, y - 1}, {x + w, y - 1}, {x + w, y - 1 - h}, {x, y - 1 - h}}};
    canvas.Polygon(label);
    // The text starts four pixels inside the box's left edge, which is x + w when the box opens to
    // the left.
    canvas.TextOut(w > 0 ? x + 4 : x + w + 4, y - h + 1, text);

    // A small red pointer at the corner where the mouse is.
    canvas.Brush().Color = platform::clRed;
    // The pointer runs six pixels along the box's bottom edge, toward the box, and six pixels up
    // its side at x.
    const int tip = w > 0 ? 6 : -6;
    const std::array<platform::TPoint, 3> pointer = {{{x, y - 1}, {x, y - 7}, {x + tip, y - 1}}};
    canvas.Polygon(pointer);
}

}  // namespace pd
