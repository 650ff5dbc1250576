#pragma once

// Shared by the tests of both controls at device scale 2 beside the same control at scale 1:
// readings compared over a lattice, and how much of a picture's black lies in uniform 2 x 2
// blocks aligned on even device pixels: all of it in a picture drawn at the logical resolution
// and doubled, little of it in one drawn on the device's own pixels (curves cross the blocks,
// and a line of two device pixels straddles them).

#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Control.h"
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

// `two` (scale 2) draws the black inside `area` (logical pixels, less a 4-pixel margin that
// keeps out the frame) on its device pixels; the logical screen of `one` doubled would not.
inline void ExpectDrawnAtDeviceResolution(const platform::Control& one,
                                          const platform::Control& two,
                                          const platform::TRect& area) {
    const platform::TRect device{2 * area.Left + 8, 2 * area.Top + 8, 2 * area.Right - 8,
                                 2 * area.Bottom - 8};
    EXPECT_LT(UniformBlackBlocks(two.Screen(), device), 0.5);
    platform::TBitmap doubled;
    doubled.SetLogicalSize(one.Width(), one.Height(), 2.0);
    doubled.Canvas().Draw(0, 0, one.Screen());
    EXPECT_EQ(UniformBlackBlocks(doubled, device), 1.0);
}

// read(control, x, y) on both controls at every point of a lattice over `area` (logical pixels,
// 3 beyond each edge) gives equal readings, at over a thousand points.
template <class Dig, class Read, class Describe>
void ExpectSameReadings(Dig& one, Dig& two, const platform::TRect& area, Read read,
                        Describe describe) {
    int compared = 0;
    for (int y = area.Top - 3; y <= area.Bottom + 3; y += 13) {
        for (int x = area.Left - 3; x <= area.Right + 3; x += 11) {
            const auto a = read(one, x, y);
            const auto b = read(two, x, y);
            ASSERT_EQ(a, b) << "at " << x << "," << y << ": " << describe(a) << " vs "
                            << describe(b);
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace pd_test
