#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace pd
