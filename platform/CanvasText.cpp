#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

int Saturate(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Blends one channel of the font colour over the pixel by the glyph's coverage.
std::uint32_t BlendChannel(std::uint32_t dest, std::uint32_t ink, std::uint32_t coverage,
                           int shift) {
    const std::uint32_t d = (dest >> shift) & 0xFF;
    const std::uint32_t i = (ink >> shift) & 0xFF;
    return ((d * (255 - coverage) + i * coverage + 127) / 255) << shift;
}

}  // namespace

void TCanvas::TextOut(int logicalX, int logicalY, std::string_view text) {
    const std::u32string codePoints = DecodeUtf8(text);
    if (codePoints.empty()) {
        return;
    }
    if (recording_ != nullptr) {
        RecordText(logicalX, logicalY, text);
    }
    const double scale = Scale();
    const TPoint origin = Device({logicalX, logicalY});
    const int x = origin.X;
    const int y = origin.Y;
    const fonts::Metrics metrics = fonts::FontMetrics(font_, scale);
    // The cell is laid out with the metrics of scale 1 at every scale (see TextWidth) and filled
    // as laid out; the device glyphs, hinted at their own size, may end a little short of it or
    // pass it.
    const long long logicalWidth = fonts::TextAdvance(font_, codePoints);
    const fonts::Metrics logicalMetrics = fonts::FontMetrics(font_);
    const long long logicalEnd = static_cast<long long>(logicalX) + logicalWidth;
    const TPoint cellEnd =
        Device({Saturate(logicalEnd), Saturate(static_cast<long long>(logicalY) +
                                               logicalMetrics.Ascent + logicalMetrics.Descent)});
    const int w = target_->Width();
    const int h = target_->Height();
    TRect changed{w, h, 0, 0};
    auto touch = [&changed](long long left, long long top, long long right, long long bottom) {
        changed.Left = std::min(changed.Left, static_cast<int>(left));
        changed.Top = std::min(changed.Top, static_cast<int>(top));
        changed.Right = std::max(changed.Right, static_cast<int>(right));
        changed.Bottom = std::max(changed.Bottom, static_cast<int>(bottom));
    };

    if (brush_.Style == bsSolid) {
        const long long left = std::max<long long>(x, 0);
        const long long top = std::max<long long>(y, 0);
        const long long right = std::min<long long>(cellEnd.X, w);
        const long long bottom = std::min<long long>(cellEnd.Y, h);
        if (left < right && top < bottom) {
            const std::uint32_t color = ColorToRGB(brush_.Color);
            for (long long row = top; row < bottom; ++row) {
                std::uint32_t* line = target_->ScanLine(static_cast<int>(row));
                std::fill(line + left, line + right, color);
            }
            touch(left, top, right, bottom);
        }
    }

    if (onText_) {
        onText_(logicalX, logicalY, text, font_);
        penPos_ = {Saturate(logicalEnd), logicalY};
        devicePos_ = {cellEnd.X, y};
        if (changed.Left < changed.Right) {
            Changed(changed);
        }
        return;
    }

    const std::uint32_t ink = ColorToRGB(font_.Color);
    const auto blend = [ink](std::uint32_t p, std::uint32_t c) {
        return BlendChannel(p, ink, c, 0) | BlendChannel(p, ink, c, 8) |
               BlendChannel(p, ink, c, 16);
    };
    // Glyphs mostly land on the cell just filled with the brush: their blends over that colour
    // are worked out once per coverage value.
    const bool cellFilled = brush_.Style == bsSolid;
    const std::uint32_t cell = ColorToRGB(brush_.Color);
    std::array<std::uint32_t, 256> overCell{};
    if (cellFilled) {
        for (std::uint32_t c = 0; c < overCell.size(); ++c) {
            overCell[c] = blend(cell, c);
        }
    }
    const long long baseline = static_cast<long long>(y) + metrics.Ascent;
    fonts::ForEachGlyph(
        font_, codePoints,
        [&](const fonts::Glyph& g, int penX) {
            const long long gx = static_cast<long long>(x) + penX + g.Left;
            const long long gy = baseline - g.Top;
            const long long left = std::max<long long>(gx, 0);
            const long long top = std::max<long long>(gy, 0);
            const long long right = std::min<long long>(gx + g.Width, w);
            const long long bottom = std::min<long long>(gy + g.Height, h);
            if (left >= right || top >= bottom) {
                return;
            }
            for (long long row = top; row < bottom; ++row) {
                std::uint32_t* line = target_->ScanLine(static_cast<int>(row));
                const std::uint8_t* coverage =
                    g.Coverage.data() + static_cast<std::size_t>(row - gy) * g.Width;
                for (long long col = left; col < right; ++col) {
                    const std::uint32_t c = coverage[col - gx];
                    if (c == 0) {
                        continue;
                    }
                    std::uint32_t& p = line[col];
                    p = cellFilled && p == cell ? overCell[c] : blend(p, c);
                }
            }
            touch(left, top, right, bottom);
        },
        scale);
    penPos_ = {Saturate(logicalEnd), logicalY};
    devicePos_ = {cellEnd.X, y};
    if (changed.Left < changed.Right) {
        Changed(changed);
    }
}

void TCanvas::SetTextHandler(TTextHandler handler) {
    onText_ = std::move(handler);
}

// A layout made with these fits the same at every scale and in a vector copy: the figures are
// those of the font hinted at its logical size, whatever the device.
int TCanvas::TextWidth(std::string_view text) const {
    return Saturate(fonts::TextAdvance(font_, DecodeUtf8(text)));
}

int TCanvas::TextHeight(std::string_view) const {
    const fonts::Metrics metrics = fonts::FontMetrics(font_);
    return Saturate(static_cast<long long>(metrics.Ascent) + metrics.Descent);
}

}  // namespace platform
