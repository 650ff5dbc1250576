#pragma once

// How much of a picture's black lies in uniform 2 x 2 blocks aligned on even device pixels: all
// of it in a picture drawn at the logical resolution and doubled, little of it in one drawn at
// scale 2 on the device's own pixels (curves cross the blocks, and a line of two device pixels
// straddles them).

#include "platform/Bitmap.h"
#include "platform/Types.h"

namespace pd_test {

// The share of the blocks inside `area` (device pixels) holding a black pixel whose four pixels
// are alike; 1 when none holds black.
inline double UniformBlackBlocks(const platform::TBitmap& picture, const platform::TRect& area) {
    long black = 0;
    long uniform = 0;
    for (int y = area.Top & ~1; y + 1 < area.Bottom; y += 2) {
        for (int x = area.Left & ~1; x + 1 < area.Right; x += 2) {
            const std::uint32_t p[4] = {picture.ScanLine(y)[x], picture.ScanLine(y)[x + 1],
                                        picture.ScanLine(y + 1)[x], picture.ScanLine(y + 1)[x + 1]};
            if (p[0] != 0 && p[1] != 0 && p[2] != 0 && p[3] != 0) {
                continue;
            }
            ++black;
            uniform += p[0] == p[1] && p[0] == p[2] && p[0] == p[3] ? 1 : 0;
        }
    }
    return black == 0 ? 1.0 : static_cast<double>(uniform) / static_cast<double>(black);
}

}  // namespace pd_test
