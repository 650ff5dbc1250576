#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "platform/Types.h"

namespace platform {
class TCanvas;
}  // namespace platform

// What a control draws straight on its screen between paints. The guide lines that follow the
// pointer are drawn with an inverting pen (black, two pixels wide), so that drawing them again
// erases them; a control erases them before it reads any pixel and draws them afresh after. The
// label a right press shows is drawn over the picture and goes with the next repaint.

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

// The outline of the zoom window being dragged (a rectangle in the binary control, a triangle in
// the ternary one), drawn as a closed polyline with the guide lines' inverting pen: drawing the
// same outline again erases it.
void DrawBandOutline(platform::TCanvas& canvas, std::span<const platform::TPoint> outline);

// The label with the name of the area under the pointer (or "Division Point"), shown from a
// right press until the pointer moves or the press marks the point.
class TAreaLabel {
  public:
    bool Shown() const { return shown_; }
    // Draws the label in 8-point black Arial with its corner at (x, y), opening to the left
    // when `toTheLeft` (see DrawAreaLabel).
    void Show(platform::TCanvas& canvas, int x, int y, const std::string& text, bool toTheLeft);
    // The label is done with; answers whether it was on the screen, which then wants a repaint.
    bool Dismiss() {
        const bool was = shown_;
        shown_ = false;
        return was;
    }

  private:
    bool shown_ = false;
};

}  // namespace pd
