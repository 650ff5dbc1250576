/*
 * Turns colour values into plain RGB. Non-system colours lose their top byte. System colours read
 * one process-wide palette, which is built from fixed defaults on first use, changed one entry at
 * a time by SetSystemColor and rebuilt whole by ResetSystemColors.
 */
#include "platform/Color.h"

#include <array>

namespace platform {

namespace {

// System colours index a palette by their low byte, as the window system numbers them.
constexpr std::size_t kPaletteSize = 32;

// Entries that belong to no named system colour stay RGB(192, 192, 192); the six named ones sit at
// indices 15, 5, 8, 6, 24 and 23.
constexpr std::array<TColor, kPaletteSize> DefaultPalette() {
    std::array<TColor, kPaletteSize> p{};
    p.fill(RGB(192, 192, 192));
    p[clBtnFace & 0xFF] = RGB(240, 240, 240);
    p[clWindow & 0xFF] = clWhite;
    p[clWindowText & 0xFF] = clBlack;
    p[clWindowFrame & 0xFF] = clBlack;
    p[clInfoBk & 0xFF] = RGB(255, 255, 225);
    p[clInfoText & 0xFF] = clBlack;
    return p;
}

std::array<TColor, kPaletteSize>& Palette() {
    static std::array<TColor, kPaletteSize> palette = DefaultPalette();
    return palette;
}

}  // namespace

TColor ColorToRGB(TColor c) {
    if (!IsSystemColor(c)) {
        return static_cast<TColor>(c & 0xFFFFFFu);
    }
    const std::uint32_t index = c & 0xFFFFFFu;
    // clInfoBk (0x80000018) gives index 24 and so RGB(255, 255, 225); 0x80000040 gives 64, which
    // lies off the palette, so the answer is black.
    if (index >= kPaletteSize) {
        return clBlack;
    }
    return Palette()[index];
}

void SetSystemColor(TColor systemColor, TColor rgb) {
    if (!IsSystemColor(systemColor)) {
        return;
    }
    const std::uint32_t index = systemColor & 0xFFFFFFu;
    if (index < kPaletteSize) {
        Palette()[index] = ColorToRGB(rgb);
    }
}

void ResetSystemColors() {
    Palette() = DefaultPalette();
}

TColor NearestColor(TColor c) {
    return ColorToRGB(c);
}

}  // namespace platform
