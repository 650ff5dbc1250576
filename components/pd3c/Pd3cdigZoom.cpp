// Zooming: a left-button drag inside the triangle draws an inverting upright triangle whose base
// runs along the row where the drag started; on release the selection snaps outwards to the 10
// percent grid of the three contents, and the view shows that sub-triangle enlarged. While
// zoomed in the corners are named after their compositions.
//
// Seeds of some areas lie outside the zoom window, so before the zoomed picture replaces the
// full view on the screen, the colours along the window's three edges are read there; the fill
// floods from them too (Pd3cAreas: FindEdgeBands, FillAreas).

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/Overlay.h"
#include "pd3c/Pd3cIsothermScan.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Canvas.h"
#include "platform/Format.h"
#include "platform/Rounding.h"

namespace pd3c {

namespace {

constexpr double SnapStep = 10;

// Whole tens of percent, towards zero.
double Snapped(double percent) {
    return platform::Trunc(percent / SnapStep) * SnapStep;
}

// The windows a selection snaps to: the upright sub-triangle of minima of whole tens of
// percent, each from 0 to below 100 and summing below 100, which lies inside the triangle.
bool IsSnappedWindow(const TZoomCorners& window) {
    const double aMin = window.C.A;
    const double bMin = window.A.B;
    const double cMin = window.A.C;
    const auto wholeTens = [](double v) { return Snapped(v) == v && 0 <= v && v < 100; };
    if (!wholeTens(aMin) || !wholeTens(bMin) || !wholeTens(cMin) || aMin + bMin + cMin >= 100) {
        return false;
    }
    return window == TZoomCorners{{100 - bMin - cMin, bMin, cMin},
                                  {aMin, 100 - aMin - cMin, cMin},
                                  {aMin, bMin, 100 - aMin - bMin}};
}

}  // namespace

void TPD3cDig::StartDrag(int x, int y) {
    bandAnchor_ = {x, y};
    bandEndX_ = x;
    bandPoints_ = {};
    bandDrawn_ = false;
    if (!zoom_) {
        bandActive_ = true;
    }
}

void TPD3cDig::FollowDrag(int x, bool wasDrawn) {
    const platform::TPoint q1 = bandAnchor_;
    // Only while the pointer's x lies inside the triangle on the anchor's row; the selection
    // stays as it was otherwise.
    if (LeftEdgeX(q1.Y) < x && x < RightEdgeX(q1.Y)) {
        const int dx = x - q1.X;
        constexpr long double s = Sin60;
        bandPoints_ = {{q1,
                        {platform::Trunc(dx / 2.0) + q1.X,
                         q1.Y - platform::RoundEven(static_cast<double>(std::abs(dx) * s))},
                        {x, q1.Y}}};
        bandEndX_ = x;
    } else if (!wasDrawn) {
        return;
    }
    DrawBand();
    bandDrawn_ = true;
}

void TPD3cDig::DrawBand() {
    if (!bandActive_) {
        return;
    }
    const std::array<platform::TPoint, 4> outline = {
        {bandPoints_[0], bandPoints_[1], bandPoints_[2], bandPoints_[0]}};
    pd::DrawBandOutline(Canvas(), outline);
}

void TPD3cDig::DropBand() {
    if (!bandActive_) {
        return;
    }
    const bool drawn = bandDrawn_;
    bandActive_ = false;
    bandDrawn_ = false;
    // The repaint takes the selection away.
    if (drawn) {
        Repaint();
    }
}

void TPD3cDig::KeyDown(platform::TKey key, platform::TShiftState shift) {
    if (!painted_) {
        return;
    }
    Control::KeyDown(key, shift);
    if (key != platform::vkEscape) {
        return;
    }
    press_.End();
    DropBand();
    ZoomOut();
}

bool TPD3cDig::EndDrag() {
    // The selection's minima of the three contents, snapped down to whole tens of percent.
    const TTriangleRect& tri = mapping_.Tri;
    const int yq = bandAnchor_.Y;
    const int xMin = std::min(bandAnchor_.X, bandEndX_);
    const int xMax = std::max(bandAnchor_.X, bandEndX_);
    const double cMin = Snapped((xMin - LeftEdgeX(yq)) / tri.Width * 100);
    const double bMin =
        Snapped(static_cast<double>(tri.Height - (yq - tri.Top)) / tri.Height * 100);
    const double aMin = Snapped((RightEdgeX(yq) - xMax) / tri.Width * 100);
    const TZoomCorners window = {{100 - cMin - bMin, bMin, cMin},
                                 {aMin, 100 - aMin - cMin, cMin},
                                 {aMin, bMin, 100 - aMin - bMin}};
    // A drag straight up or down selects nothing; nor does one whose ends no longer lie on the
    // triangle it was started on.
    if (std::abs(bandAnchor_.X - bandEndX_) <= 1 || !IsSnappedWindow(window)) {
        // The repaint takes the selection away.
        bandActive_ = false;
        bandDrawn_ = false;
        Repaint();
        return false;
    }
    ZoomIn(window);
    return true;
}

bool TPD3cDig::ZoomTo(const TZoomCorners& window) {
    if (!allowZoom_ || !painted_ || zoom_ || !IsSnappedWindow(window)) {
        return false;
    }
    // The edge bands are read off the full view on the screen.
    Update();
    ZoomIn(window);
    return true;
}

void TPD3cDig::ZoomIn(const TZoomCorners& window) {
    zoom_ = true;
    DoZoomIn();
    zoomCorners_ = window;

    if (bandDrawn_) {
        DrawBand();  // erases it
    }
    bandDrawn_ = false;
    bandActive_ = false;
    EraseGuides();

    // The screen still shows the full view, with nothing inverted on it.
    const TTriangleMapping zoomed = MappingFor(mapping_.Tri);
    zoomBands_ = FindEdgeBands(
        Screen(), zoomed, pd::MakeAreaColorKey(Areas(), isotherms_.Color(), hotIsothermColor_));
    // Each corner is named after its composition in display units; the base names stay.
    NameCornersAfterWindow();
    Invalidate();
}

void TPD3cDig::ZoomOut() {
    if (!zoom_) {
        return;
    }
    zoom_ = false;
    DoZoomOut();
    substanceA_.SetName(substanceA_.BaseName());
    substanceB_.SetName(substanceB_.BaseName());
    substanceC_.SetName(substanceC_.BaseName());
    Invalidate();
}

}  // namespace pd3c
