#include "diagram/Drawing.h"

#include <array>

#include "platform/Canvas.h"

namespace pd {

void TBltBitmap::MakeLike(const platform::TBitmap& bitmap) {
    SetSize(bitmap.Width(), bitmap.Height());
    platform::TCanvas& canvas = Canvas();
    canvas.Brush().Color = platform::clWindowFrame;
    canvas.Brush().Style = platform::bsSolid;
    canvas.FillRect({0, 0, Width(), Height()});
}

void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft) {
    int w = canvas.TextWidth(text) + 6;
    const int h = canvas.TextHeight(text) + 4;
    if (toTheLeft) {
        w = -w;
    }
    canvas.Pen() = platform::TPen{platform::clBlack, 1, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clInfoBk, platform::bsSolid};
    const std::array<platform::TPoint, 4> label = {
        {{x, y - 1}, {x + w, y - 1}, {x + w, y - 1 - h}, {x, y - 1 - h}}};
    canvas.Polygon(label);
    canvas.TextOut(w > 0 ? x + 4 : x + w + 4, y - h + 1, text);

    // A small red pointer at the corner where the mouse is.
    canvas.Brush().Color = platform::clRed;
    const int tip = w > 0 ? 6 : -6;
    const std::array<platform::TPoint, 3> pointer = {{{x, y - 1}, {x, y - 7}, {x + tip, y - 1}}};
    canvas.Polygon(pointer);
}

}  // namespace pd
