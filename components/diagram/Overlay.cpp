/*
 * Guide lines are drawn with an inverting pen, so each Draw toggles them on the screen. Show draws
 * them and marks them shown. Erase draws them again only while they are shown. Restore redraws
 * them onto a fresh picture and leaves the flag as it is. Band outlines use the same pen. The
 * label only records that it was drawn.
 */
#include "diagram/Overlay.h"

#include <algorithm>

#include "diagram/Drawing.h"
#include "platform/Canvas.h"

namespace pd {

void TGuideOverlay::Show(platform::TCanvas& canvas, std::span<const TGuideLine> lines) {
    // Lines past MaxLines are dropped: given four, the first three are kept and drawn.
    count_ = std::min(lines.size(), MaxLines);
    std::copy_n(lines.begin(), count_, lines_.begin());
    Draw(canvas);
    shown_ = true;
}

void TGuideOverlay::Erase(platform::TCanvas& canvas) {
    if (shown_) {
        Draw(canvas);
        shown_ = false;
    }
}

void TGuideOverlay::Restore(platform::TCanvas& canvas) const {
    if (shown_) {
        Draw(canvas);
    }
}

namespace {

// The inverting pen of everything drawn over the picture, and back to a plain one after.
template <class Drawing>
void DrawInverted(platform::TCanvas& canvas, Drawing draw) {
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmNotXor};
    draw();
    // Only the mode goes back; the pen stays black and two pixels wide.
    canvas.Pen().Mode = platform::pmCopy;
}

}  // namespace

void TGuideOverlay::Draw(platform::TCanvas& canvas) const {
    DrawInverted(canvas, [&] {
        for (std::size_t i = 0; i < count_; ++i) {
            canvas.MoveTo(lines_[i].From.X, lines_[i].From.Y);
            canvas.LineTo(lines_[i].To.X, lines_[i].To.Y);
        }
    });
}

void DrawBandOutline(platform::TCanvas& canvas, std::span<const platform::TPoint> outline) {
    DrawInverted(canvas, [&] { canvas.Polyline(outline); });
}

void TAreaLabel::Show(platform::TCanvas& canvas, int x, int y, const std::string& text,
                      bool toTheLeft) {
    canvas.Font() = platform::TFont{"Arial", 8, false, false, platform::clBlack};
    DrawAreaLabel(canvas, x, y, text, toTheLeft);
    shown_ = true;
}

}  // namespace pd
