#pragma once

// Shared by the tests of the ternary control's pointer handling: the sample painted at a size,
// the pixel of a composition, the gestures that zoom in, and a switch to fraction units.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pd3c/Pd3cdig.h"
#include "support/RecordedMessages.h"
#include "support/TernarySample.h"

namespace pd3c_test {

class TernaryControlTest : public pd_test::RecordedMessages {};

// The sample at width x height, painted as on a screen.
inline void PaintSample(pd3c::TPD3cDig& dig, int width, int height) {
    LoadTernarySample(dig);
    dig.SetSize(width, height);
    dig.Update();
}

// The pixel of composition (a, b) percent in the full view of the last paint.
inline platform::TPoint PixelOf(const pd3c::TPD3cDig& dig, double a, double b) {
    return dig.Mapping().FullPixel(a, b);
}

// Switches the control to mole fractions and paints it.
inline void SwitchToFractions(pd3c::TPD3cDig& dig) {
    dig.SetCUnits(pd::cuMolParts);
    dig.Update();
}

// The row and the two ends of a left-button drag whose selection snaps to the window with the
// given minima (whole tens of percent, their sum at most 90): the anchor's row a little above
// B = bMin, the ends a little inside C = cMin and A = aMin on that row.
struct TDrag {
    int Y = 0;
    int X0 = 0;
    int X1 = 0;
};

inline TDrag DragFor(const pd3c::TPD3cDig& dig, double aMin, double bMin, double cMin) {
    const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
    TDrag d;
    d.Y = tri.Top + static_cast<int>(std::lround((100 - bMin - 3) / 100 * tri.Height));
    d.X0 = static_cast<int>(std::ceil(dig.LeftEdgeX(d.Y) + (cMin + 2) / 100 * tri.Width));
    d.X1 = static_cast<int>(std::floor(dig.RightEdgeX(d.Y) - (aMin + 2) / 100 * tri.Width));
    return d;
}

// Presses the left button at (x0, y), drags to (x1, y) and releases there.
inline void Drag(pd3c::TPD3cDig& dig, int x0, int x1, int y) {
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x0, y);
    dig.MouseMove(platform::ssLeft, (x0 + x1) / 2, y);
    dig.MouseMove(platform::ssLeft, x1, y);
    dig.MouseUp(platform::mbLeft, {}, x1, y);
}

inline void Click(pd3c::TPD3cDig& dig, platform::TMouseButton button, int x, int y) {
    dig.MouseDown(button, {}, x, y);
    dig.MouseUp(button, {}, x, y);
}

}  // namespace pd3c_test
