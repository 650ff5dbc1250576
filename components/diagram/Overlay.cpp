#include "diagram/Overlay.h"

#include <algorithm>

#include "diagram/Drawing.h"
#include "platform/Canvas.h"

namespace pd {

void TGuideOverlay::Show(platform::TCanvas& canvas, std::span<const TGuideLine> lines) {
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

void TGuideOverlay::Draw(platform::TCanvas& canvas) const {
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmNotXor};
    for (std::size_t i = 0; i < count_; ++i) {
        canvas.MoveTo(lines_[i].From.X, lines_[i].From.Y);
        canvas.LineTo(lines_[i].To.X, lines_[i].To.Y);
    }
    canvas.Pen().Mode = platform::pmCopy;
}

void TAreaLabel::Show(platform::TCanvas& canvas, int x, int y, const std::string& text,
                      bool toTheLeft) {
    canvas.Font() = platform::TFont{"Arial", 8, false, false, platform::clBlack};
    DrawAreaLabel(canvas, x, y, text, toTheLeft);
    shown_ = true;
}

}  // namespace pd
