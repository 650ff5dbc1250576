/*
 * Builds the colour keys that tie each area in use to the colour the screen shows for it, and uses
 * them to find the area under a pixel and to gather colour runs along a zoom window's edge.
 * MakeAreaColorKey comes first: RecognizeArea, AreaOfColor and the run predicates all read its
 * device colours. TEdgeRuns holds a reference to its key, so the key must outlive it.
 */
#include "diagram/Areas.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Utf8.h"

namespace pd {

std::string CutAreaName(std::string_view name) {
    return std::string(platform::Utf8Prefix(name, MaxAreaNameLength));
}

TAreaColorKey MakeAreaColorKey(int areas, platform::TColor isothermColor,
                               platform::TColor hotIsothermColor) {
    TAreaColorKey key;
    key.IsothermColor = isothermColor;
    key.HotIsothermColor = hotIsothermColor;
    // Out-of-range counts are held in, e.g. 20 gives 16 and -3 gives 0, so DeviceColors is never
    // indexed past its end.
    key.Areas = std::clamp(areas, 0, static_cast<int>(MaxAreas));
    for (int i = 0; i < key.Areas; ++i) {
        key.DeviceColors[static_cast<std::size_t>(i)] =
            platform::NearestColor(AreaColors[static_cast<std::size_t>(i)]);
    }
    return key;
}

int AreaOfColor(const TAreaColorKey& key, platform::TColor c) {
    int found = -1;
    // No break: when two areas' colours round to the same device colour, the later area wins.
    for (int i = 0; i < key.Areas; ++i) {
        if (c == key.DeviceColors[static_cast<std::size_t>(i)]) {
            found = i;
        }
    }
    return found;
}

TAreaRecognition RecognizeArea(const platform::TBitmap& screen, int x, int y, platform::TColor c,
                               const TAreaColorKey& key) {
    TAreaRecognition result;
    if (!key.Usable(c)) {
        // Down-left, down-right, up-left, up-right.
        static constexpr int Directions[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        bool found = false;
        platform::TColor first = platform::clBlack;
        for (const auto& direction : Directions) {
            // Step 0 reads (x, y) itself on the screen, then one and two pixels out; the first
            // usable colour in a direction ends that direction.
            for (int k = 0; k <= 2; ++k) {
                const platform::TColor probe =
                    screen.Canvas().Pixel(x + direction[0] * k, y + direction[1] * k);
                if (key.Usable(probe)) {
                    if (!found) {
                        found = true;
                        first = probe;
                    } else if (probe != first) {
                        result.Division = true;
                    }
                    break;
                }
            }
        }
        if (result.Division) {
            return result;
        }
        // With no usable colour nearby, c stays the pixel's own colour and is looked up as it is.
        if (found) {
            c = first;
        }
    }
    result.Color = c;
    result.Area = AreaOfColor(key, c);
    return result;
}

TEdgeRuns::TEdgeRuns(std::size_t room, bool (*counts)(platform::TColor, const TAreaColorKey&),
                     const TAreaColorKey& key)
    : room_(std::min(room, MaxRuns)), counts_(counts), key_(key) {}

void TEdgeRuns::Add(platform::TColor c, int at) {
    if (!counts_(c, key_)) {
        return;
    }
    if (c != last_) {
        last_ = c;
        // Once the room is used up, each new colour stops lengthening, so the last run is not
        // stretched by pixels of other colours.
        lengthening_ = count_ < room_;
        if (!lengthening_) {
            return;
        }
        // The run starts at length 0; the step below counts this first pixel.
        runs_[count_++] = {c, at, 0};
    }
    if (lengthening_) {
        ++runs_[count_ - 1].Length;
    }
}

bool CountsUnlessLine(platform::TColor c, const TAreaColorKey&) {
    return c != platform::clBlack && c != platform::clInvalid;
}

bool CountsIfAreaColor(platform::TColor c, const TAreaColorKey& key) {
    return key.Usable(c) && AreaOfColor(key, c) >= 0;
}

}  // namespace pd
