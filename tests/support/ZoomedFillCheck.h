#pragma once

// Checks a zoomed picture of the sample against the full view it was zoomed from: every pixel
// inside the zoomed triangle that is not black shows an area's colour, and the colour the full
// view shows at the same composition.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "pd3c/Pd3cMapping.h"
#include "platform/Bitmap.h"
#include "support/TernaryPictures.h"

namespace ternary_picture {

// `fullView` holds the full view of `full`, `zoomed` the zoomed view of `zoomedMapping`, whose
// first `areas` area colours count. A pixel matches when the full view shows its colour within
// 3 full-view pixels of its composition. Of these, 2 come from the zoom view, which pulls the
// window's bottom corners one full-view pixel inwards: its curves, enlarged by W / (w - 2)
// instead of W / w (w the window's base in full-view pixels), drift from the compositions by up
// to 1 pixel across and 2 H / W = 1.73 pixels up, 2 pixels in all; the third is the width of the
// full view's boundary line between a composition next to it and the colour beyond.
inline void ExpectZoomedFillMatchesFullView(const platform::TBitmap& fullView,
                                            const pd3c::TTriangleMapping& full,
                                            const platform::TBitmap& zoomed,
                                            const pd3c::TTriangleMapping& zoomedMapping,
                                            std::size_t areas) {
    const pd3c::TTriangleMapping& m = zoomedMapping;
    constexpr int radius = 3;
    const auto fullViewShows = [&](pd3c::TPixelPoint p, platform::TColor c) {
        const int cx = static_cast<int>(std::lround(p.X));
        const int cy = static_cast<int>(std::lround(p.Y));
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx * dx + dy * dy <= radius * radius && At(fullView, cx + dx, cy + dy) == c) {
                    return true;
                }
            }
        }
        return false;
    };
    int coloured = 0;
    int mismatches = 0;
    int whites = 0;
    std::map<std::uint32_t, int> strays;
    for (int y = m.Tri.Top; y <= m.Tri.Bottom(); ++y) {
        for (int x = m.Tri.Left; x <= m.Tri.Right(); ++x) {
            if (DepthInTriangle(m, x, y) <= 0) {
                continue;
            }
            const platform::TColor c = At(zoomed, x, y);
            if (c == platform::clBlack) {
                continue;
            }
            if (c == platform::clWhite) {
                if (whites++ < 5) {
                    ADD_FAILURE() << "white at (" << x << ", " << y << ")";
                }
                continue;
            }
            if (AreaOfColor(c, areas) < 0) {
                ++strays[static_cast<std::uint32_t>(c)];
                continue;
            }
            ++coloured;
            const std::optional<pd3c::TComposition> at = m.PointerComposition(x, y, 100);
            ASSERT_TRUE(at) << x << ", " << y;
            const pd3c::TPixelPoint p = full.FullPoint(at->A, at->B);
            if (!fullViewShows(p, c) && mismatches++ < 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") at " << at->A << ", " << at->B
                              << " has the colour of area " << AreaOfColor(c, areas)
                              << "; the full view has 0x" << std::hex
                              << static_cast<std::uint32_t>(
                                     At(fullView, std::lround(p.X), std::lround(p.Y)));
            }
        }
    }
    EXPECT_EQ(whites, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(coloured, m.Tri.Width * m.Tri.Height / 3);
    for (const auto& [color, count] : strays) {
        ADD_FAILURE() << count << " pixels of colour 0x" << std::hex << color;
    }
}

}  // namespace ternary_picture
