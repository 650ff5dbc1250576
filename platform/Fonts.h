#pragma once

// Internal to pd_platform: font resolution and the glyph cache behind TCanvas text.
//
// A face is looked up once per family, bold, italic and em size in pixels (through fontconfig,
// which maps "Arial" to Liberation Sans and anything unknown to its best sans-serif font) and
// kept, with every glyph it rendered, for the life of the process. When the file fontconfig
// picks does not load, the family is reported once on standard error and its text is drawn with
// fontconfig's sans-serif match, or else with the first font file that loads.
//
// Metrics follow the window system's text cell: ascent and descent are the face's own, each
// rounded up to whole pixels, and a glyph advances by its hinted width in whole pixels (no
// kerning).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

namespace platform::fonts {

// A rendered glyph: coverage 0..255 per pixel, rows top to bottom; the bitmap's top-left corner
// lies Left pixels right of the pen and Top pixels above the baseline.
struct Glyph {
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
};

struct Metrics {
    int Ascent = 0;
    int Descent = 0;
};

// The em height in device pixels of a font of the given size in points at 96 pixels per inch
// and `scale` device pixels per logical pixel.
int EmPixels(int pointSize, double scale = 1.0);

// Metrics, advances and glyphs in device pixels, of the face hinted at the scaled em.
Metrics FontMetrics(const TFont& font, double scale = 1.0);
// The family of the face the font's text is drawn with ("Liberation Sans" for "Arial"); empty
// when no font file loads.
std::string FamilyName(const TFont& font);
int TextAdvance(const TFont& font, std::u32string_view text, double scale = 1.0);
// Calls draw for each glyph of the text with the pen position relative to the start.
void ForEachGlyph(const TFont& font, std::u32string_view text,
                  const std::function<void(const Glyph&, int penX)>& draw, double scale = 1.0);

}  // namespace platform::fonts
