#pragma once

#include <cstdint>

// Colours are 32-bit values 0x00BBGGRR: red in the low byte, so literals such as 0xC61138 or
// 32896 (olive) mean what they say. Values with the top bit set name system colours, which the
// host maps to real colours through SetSystemColor; ColorToRGB resolves them (fixed defaults
// stand until the host sets its palette). The device is 32-bit true colour, so NearestColor
// returns every RGB colour unchanged.

namespace platform {

enum TColor : std::uint32_t {};

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (static_cast<std::uint32_t>(b) << 16));
}
constexpr std::uint8_t GetRValue(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

inline constexpr TColor clBlack = static_cast<TColor>(0x000000);
inline constexpr TColor clMaroon = static_cast<TColor>(0x000080);
inline constexpr TColor clGreen = static_cast<TColor>(0x008000);
inline constexpr TColor clOlive = static_cast<TColor>(0x008080);
inline constexpr TColor clNavy = static_cast<TColor>(0x800000);
inline constexpr TColor clGray = static_cast<TColor>(0x808080);
inline constexpr TColor clSilver = static_cast<TColor>(0xC0C0C0);
inline constexpr TColor clRed = static_cast<TColor>(0x0000FF);
inline constexpr TColor clLime = static_cast<TColor>(0x00FF00);
inline constexpr TColor clYellow = static_cast<TColor>(0x00FFFF);
inline constexpr TColor clBlue = static_cast<TColor>(0xFF0000);
inline constexpr TColor clWhite = static_cast<TColor>(0xFFFFFF);

// System colours.
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
inline constexpr TColor clWindowFrame = static_cast<TColor>(0x80000006);
inline constexpr TColor clInfoBk = static_cast<TColor>(0x80000018);  // hint background
inline constexpr TColor clInfoText = static_cast<TColor>(0x80000017);

// What a pixel read outside a bitmap answers.
inline constexpr TColor clInvalid = static_cast<TColor>(0xFFFFFFFF);

constexpr bool IsSystemColor(TColor c) {
    return (c & 0x80000000u) != 0 && c != clInvalid;
}

// The RGB value of c; system colours through the current system palette.
TColor ColorToRGB(TColor c);
// Lets the host replace the palette entry of a system colour (for example from its widget
// palette). Non-system colours are ignored.
void SetSystemColor(TColor systemColor, TColor rgb);
// Restores the fixed default system palette.
void ResetSystemColors();
// The colour the device will show for c: ColorToRGB(c) on this true-colour device.
TColor NearestColor(TColor c);

}  // namespace platform
