#pragma once

#include <string>

#include "platform/Bitmap.h"

namespace platform {
class TCanvas;
}  // namespace platform

// Drawing that both diagram controls do the same way.

namespace pd {

// The off-screen bitmap of a paint.
class TBltBitmap : public platform::TBitmap {
  public:
    // Takes the size of `bitmap` and fills all of it with the window-frame colour.
    void MakeLike(const platform::TBitmap& bitmap);
};

// The label a right press shows: the text in a tooltip-coloured box whose corner is at the pointer
// (x, y), opening to the left when `toTheLeft`, with a small red pointer in that corner. Draws
// in the canvas's current font.
void DrawAreaLabel(platform::TCanvas& canvas, int x, int y, const std::string& text,
                   bool toTheLeft);

}  // namespace pd
