#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/Types.h"

namespace platform {
class TCanvas;
}  // namespace platform

// The guide lines that follow the pointer, drawn straight on a control's screen between paints.
// They are drawn with an inverting pen (black, two pixels wide), so that drawing them again
// erases them; a control erases them before it reads any pixel and draws them afresh after.

namespace pd {

// One guide line, from From to To (the end pixel left out, as every line).
struct TGuideLine {
    platform::TPoint From;
    platform::TPoint To;
};

class TGuideOverlay {
  public:
    // The ternary control's three, from the pointer to each side; the binary control draws two.
    static constexpr std::size_t MaxLines = 3;

    // Whether the lines are on the screen now.
    bool Shown() const { return shown_; }

    // Draws `lines` (at most MaxLines of them are kept) and holds them as shown.
    void Show(platform::TCanvas& canvas, std::span<const TGuideLine> lines);
    // Takes the shown lines off the screen; nothing while none are shown.
    void Erase(platform::TCanvas& canvas);
    // A fresh picture holds no guides: puts the shown ones back on it, so that the next erase
    // finds them.
    void Restore(platform::TCanvas& canvas) const;
    // The screen was redrawn without them and they are not to come back.
    void Forget() { shown_ = false; }

  private:
    void Draw(platform::TCanvas& canvas) const;

    std::array<TGuideLine, MaxLines> lines_{};
    std::size_t count_ = 0;
    bool shown_ = false;
};

}  // namespace pd
