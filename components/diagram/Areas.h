#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Color.h"

// The phase areas as both diagram controls colour them.

namespace pd {

// A control has this many area records; the first Areas() of them are in use.
inline constexpr std::size_t MaxAreas = 16;

// An area's name holds at most this many characters (code points, not bytes).
inline constexpr std::size_t MaxAreaNameLength = 25;

// The first MaxAreaNameLength characters of a UTF-8 name (never cut inside a character).
std::string CutAreaName(std::string_view name);

// One fixed colour per phase-area record (record i uses AreaColors[i]). Filling, the legend and
// the recognition of the area under the pointer all compare against these, always through
// platform::NearestColor.
inline constexpr std::array<platform::TColor, MaxAreas> AreaColors = {
    platform::RGB(224, 255, 255), platform::RGB(224, 224, 255), platform::RGB(255, 224, 224),
    platform::RGB(216, 255, 216), platform::RGB(232, 208, 208), platform::RGB(255, 255, 208),
    platform::RGB(176, 255, 255), platform::RGB(192, 192, 255), platform::RGB(255, 192, 192),
    platform::RGB(176, 255, 176), platform::RGB(208, 168, 168), platform::RGB(255, 255, 168),
    platform::RGB(72, 255, 255),  platform::RGB(160, 160, 255), platform::RGB(255, 168, 168),
    platform::RGB(120, 255, 120),
};

// How an area is recognised on a picture by colour: the colours that say nothing of the area
// under them besides black (the ternary control's isotherms; none more in the binary one), and
// the colours the screen shows for the areas in use.
struct TAreaColorKey {
    platform::TColor IsothermColor = platform::clBlack;
    platform::TColor HotIsothermColor = platform::clBlack;
    int Areas = 0;
    std::array<platform::TColor, MaxAreas> DeviceColors{};

    bool Usable(platform::TColor c) const {
        return c != platform::clBlack && c != IsothermColor && c != HotIsothermColor;
    }
};

// The key for the first `areas` areas (held within 0..MaxAreas) and the given isotherm colours.
TAreaColorKey MakeAreaColorKey(int areas, platform::TColor isothermColor = platform::clBlack,
                               platform::TColor hotIsothermColor = platform::clBlack);

// The last area in use whose colour `c` is, -1 for none.
int AreaOfColor(const TAreaColorKey& key, platform::TColor c);

// What a control reports (DivisionText) and labels while the pointer is on a division point.
inline constexpr const char* DivisionPointText = "Division Point";

struct TAreaRecognition {
    int Area = -1;          // 0..Areas - 1, or -1 for none
    bool Division = false;  // the pixel lies where two area colours meet
    // The colour the area was looked up by: the first usable one along the diagonals of a pixel
    // whose own colour is not usable, else the pixel's own. Black on a division point.
    platform::TColor Color = platform::clBlack;
};

// The area of pixel (x, y) whose colour is c. A colour that is not usable (a boundary line, an
// isotherm) is looked up along the four diagonals of the pixel on `screen`, up to two pixels
// out; two different usable colours there make it a division point, which has no area. What a
// control makes of a pixel that has no area (keep the last one, or none) is the control's.
TAreaRecognition RecognizeArea(const platform::TBitmap& screen, int x, int y, platform::TColor c,
                               const TAreaColorKey& key);

// One run of colour along an edge of a zoom window: its colour, the position (in the scan's own
// steps) of its first pixel, and how many pixels it holds.
struct TColorRun {
    platform::TColor Color = platform::clBlack;
    int First = 0;
    int Length = 0;
};

// The runs of colour along one edge of a zoom window, read on the full view before the zoomed
// picture replaces it, in scan order. A colour that counts and differs from the last counted
// one starts a new run; a colour that does not count (a line's, and whatever else the control
// passes over) neither starts nor ends one, so a run goes on across a line when the same colour
// follows. Runs past the room are ignored.
class TEdgeRuns {
  public:
    static constexpr std::size_t MaxRuns = 16;

    // `room` runs at most (held within MaxRuns); `counts` tells the colours that make runs.
    TEdgeRuns(std::size_t room, bool (*counts)(platform::TColor, const TAreaColorKey&),
              const TAreaColorKey& key);

    // The pixel at step `at` along the edge has colour c.
    void Add(platform::TColor c, int at);
    std::span<const TColorRun> Runs() const { return std::span(runs_).first(count_); }

  private:
    std::size_t room_;
    bool (*counts_)(platform::TColor, const TAreaColorKey&);
    const TAreaColorKey& key_;
    std::array<TColorRun, MaxRuns> runs_{};
    std::size_t count_ = 0;
    platform::TColor last_ = platform::clBlack;
    bool lengthening_ = false;
};

// What counts in the binary control's runs: every colour but black and the colour of no pixel.
bool CountsUnlessLine(platform::TColor c, const TAreaColorKey& key);
// What counts in the ternary control's runs: the colours of the areas in use only, so that
// lines, the white background, the isotherms and the grey edges of text make none.
bool CountsIfAreaColor(platform::TColor c, const TAreaColorKey& key);

}  // namespace pd
