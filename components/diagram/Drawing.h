#pragma once

#include <algorithm>
#include <span>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Types.h"

// Drawing that both diagram controls do the same way.

namespace pd {

// Whole-pixel coordinates are held within +-PixelLimit: far off any canvas, yet with room for the
// offsets drawing adds to them (a label's width, a tick's length) without overflowing an int.
inline constexpr int PixelLimit = 1 << 30;

// v rounded to the nearest whole pixel, halves to even, held within +-PixelLimit; NaN gives 0.
int ClampedPixel(double v);
// origin + offset, held within +-PixelLimit.
int PixelAt(int origin, int offset);

// The width of the side area beside the plot or triangle of a control `width` pixels wide that
// shows a legend or readout tables there: about a third of it, at most 180 pixels.
int SideAreaWidth(int width);

// The diagram's text font: "Arial", black, regular or italic, of trunc(sqrt(diagramWidth / 3)) -
// shrink points limited to 1..maxSize, so the texts grow with the plot or triangle.
platform::TFont DiagramFont(int diagramWidth, int shrink, int maxSize, bool italic = false);

// A readout table's white box with its black frame, then its shadow: a strip along its right
// side and one under it. Leaves the brush white for the text.
void DrawBox(platform::TCanvas& canvas, const platform::TRect& box,
             const platform::TRect& rightShadow, const platform::TRect& bottomShadow);

// The width of the widest name among `areas` in the canvas's current font; 0 for none.
template <class Area>
int WidestName(const platform::TCanvas& canvas, std::span<const Area> areas) {
    int widest = 0;
    for (const Area& area : areas) {
        widest = std::max(widest, canvas.TextWidth(area.Name));
    }
    return widest;
}

// The off-screen bitmap of a paint.
class TBltBitmap : public platform::TBitmap {
  public:
    // Takes the size and scale of `bitmap` and fills all of it with the window-frame colour.
    void MakeLike(const platform::TBitmap& bitmap);
};

// Starts a control's picture on `canvas`: all of it in the paper colour, or inside a one-pixel
// black ring for a border; then the black pen two pixels wide and the white brush that the plot's
// frame or the triangle is drawn with.
void StartPicture(platform::TCanvas& canvas, platform::TColor paper, bool border);

// The label a right press shows: the text in a tooltip-coloured box whose corner is at the pointer
// (x, y), opening to the left when `toTheLeft`, with a small red pointer in that corner. Draws
// in the canvas's current font.
void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft);

}  // namespace pd
