/*
 * Converts between ternary compositions and the control's pixels, and lays the triangle out in the
 * control. The edge functions give the triangle's sides at any row, and every point mapping builds
 * on them. The full-view mapping places a composition on the whole triangle. The zoomed mapping
 * rescales the zoom window's composition ranges onto the same screen triangle. ZoomViewOf gives
 * the zoom window's full-view pixels, which ZoomedSegmentEnd uses to carry full-view curve points
 * onto the screen.
 */
#include "pd3c/Pd3cMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/Rounding.h"

namespace pd3c {

namespace {

// Room round the triangle for scales, captions, names and the title, both directions together.
constexpr int Margins = 120;

int RoundPixel(long double v) {
    return pd::ClampedPixel(v);
}

}  // namespace

// The row's distance above the base, divided by Sin60, is the side length up to that row; half of
// it is the left side's horizontal offset. Example: Height 866 at the apex row gives 866 / 0.866 /
// 2 = 500, the apex x for Width 1000.
double TTriangleMapping::LeftEdgeX(double y) const {
    return static_cast<double>(static_cast<long double>(Tri.Top + Tri.Height - y) / Sin60 / 2 +
                               Tri.Left);
}

// Mirrors the left side about the base's midpoint, so at the base row this gives Left + Width.
double TTriangleMapping::RightEdgeX(double y) const {
    return 2.0 * Tri.Left + Tri.Width - LeftEdgeX(y);
}

// B sets the row (100 at Top, 0 on the base). C, as a fraction of the full Width, runs from the
// left side along the row; the row's length is (100 - b)% of Width, so C stays inside it.
TPixelPoint TTriangleMapping::FullPoint(double a, double b) const {
    const double y = (100 - b) / 100 * Tri.Height + Tri.Top;
    return {LeftEdgeX(y) + (100 - a - b) / 100 * Tri.Width, y};
}

platform::TPoint TTriangleMapping::FullPixel(double a, double b) const {
    // The row is rounded first and the side is taken at that rounded row, so x lies on the same
    // pixel row.
    const int y = RoundPixel((100 - b) / 100 * Tri.Height) + Tri.Top;
    return {RoundPixel(LeftEdgeX(y) + (100 - a - b) / 100 * Tri.Width), y};
}

std::optional<platform::TPoint> TTriangleMapping::ZoomedPixel(double a, double b,
                                                              bool strict) const {
    if (!Window) {
        return std::nullopt;
    }
    const TZoomCorners& w = *Window;
    const double c = 100 - a - b;
    const auto within = [strict](double low, double v, double high) {
        return strict ? low < v && v < high : low <= v && v <= high;
    };
    if (!within(w.AminAtRight(), a, w.Amax()) || !within(w.Bmin(), b, w.Bmax()) ||
        !within(w.Cmin(), c, w.Cmax())) {
        return std::nullopt;
    }
    // B is rescaled over Bmin..Bmax to the full Height, and C over Cmin..Cmax to the full Width,
    // so the window fills the screen triangle.
    const int y = RoundPixel((w.Bmax() - b) / (w.Bmax() - w.Bmin()) * Tri.Height) + Tri.Top;
    const int x = RoundPixel(LeftEdgeX(y) + (c - w.Cmin()) / (w.Cmax() - w.Cmin()) * Tri.Width);
    return platform::TPoint{x, y};
}

platform::TPoint TTriangleMapping::ZoomedSegmentEnd(TPixelPoint p) const {
    return {RoundPixel((p.X - View.LeftX) * View.Factor) + Tri.Left,
            RoundPixel((p.Y - View.ApexY) * View.Factor) + Tri.Top};
}

// Example: if the scaled offset is 2.5 and Left is 1, RoundEven(3.5) is 4 but the rounded end is 2
// + 1 = 3, so the whole 3 is kept.
TPixelPoint TTriangleMapping::ZoomedSegmentEndUnrounded(TPixelPoint p) const {
    const platform::TPoint rounded = ZoomedSegmentEnd(p);
    const auto unrounded = [](double v, int whole) {
        return platform::RoundEven(v) == whole ? v : whole;
    };
    return {unrounded((p.X - View.LeftX) * View.Factor + Tri.Left, rounded.X),
            unrounded((p.Y - View.ApexY) * View.Factor + Tri.Top, rounded.Y)};
}

std::optional<TComposition> TTriangleMapping::PointerComposition(int x, int y,
                                                                 double cScale) const {
    const double bottom = Tri.Top + Tri.Height;
    const double left = LeftEdgeX(y);
    const double right = RightEdgeX(y);
    // Above the apex the sides cross over, so the test fails there by itself.
    if (!(y < bottom && left <= x && x <= right)) {
        return std::nullopt;
    }
    TComposition c;
    // A is the distance to the right side and C the distance to the left side, both over Width.
    // Zoomed, they are rescaled into the window's ranges, then divided by 100 / cScale. B takes
    // the remainder.
    if (!Window) {
        c.A = (right - x) / Tri.Width * cScale;
        c.C = (x - left) / Tri.Width * cScale;
    } else {
        const TZoomCorners& w = *Window;
        c.A = ((right - x) / Tri.Width * (w.Amax() - w.AminAtApex()) + w.AminAtApex()) /
              (100 / cScale);
        c.C = ((x - left) / Tri.Width * (w.Cmax() - w.Cmin()) + w.Cmin()) / (100 / cScale);
    }
    c.B = cScale - (c.A + c.C);
    return c;
}

TZoomView ZoomViewOf(const TTriangleRect& tri, const TZoomCorners& window) {
    TTriangleMapping full;
    full.Tri = tri;
    TZoomView v;
    v.BottomY = (100 - window.Bmin()) / 100 * tri.Height + tri.Top;
    const double left = full.LeftEdgeX(v.BottomY);
    // The bottom corners are pulled one pixel inwards.
    v.LeftX = left + (100 - window.Amax() - window.Bmin()) / 100 * tri.Width + 1;
    // C.B is the bottom-right corner's B, the same Bmin row.
    v.RightX = left + (100 - window.AminAtRight() - window.C.B) / 100 * tri.Width - 1;
    v.ApexX = (v.LeftX + v.RightX) / 2;
    // Factor enlarges the window's base to the screen base. ApexY keeps the window's height
    // proportional at that scale.
    v.Factor = tri.Width / (v.RightX - v.LeftX);
    v.ApexY = v.BottomY - tri.Height / v.Factor;
    v.LeftEdge.Slope = (v.ApexY - v.BottomY) / (v.ApexX - v.LeftX);
    v.LeftEdge.Intercept = v.ApexY - v.LeftEdge.Slope * v.ApexX;
    v.RightEdge.Slope = (v.BottomY - v.ApexY) / (v.RightX - v.ApexX);
    v.RightEdge.Intercept = v.BottomY - v.RightEdge.Slope * v.RightX;
    v.BottomEdge = {0, v.BottomY};
    return v;
}

TTriangleLayout ComputeTriangleLayout(int width, int height, bool sideArea) {
    TTriangleLayout layout;
    if (sideArea) {
        layout.SideWidth = pd::SideAreaWidth(width);
    }
    TTriangleRect& tri = layout.Tri;
    tri.Width = width - Margins - layout.SideWidth;
    tri.Height = height - Margins;
    // Whichever dimension limits the triangle wins. Example: an 800 x 600 control gives 680 x 480;
    // 480 < 589, so Width becomes RoundEven(480 / 0.866) = 554, Left = 123 and Top = 60.
    const int heightForWidth = platform::RoundEven(static_cast<double>(tri.Width * Sin60));
    if (tri.Height > heightForWidth) {
        tri.Height = heightForWidth;
    } else {
        const int widthForHeight = platform::RoundEven(static_cast<double>(tri.Height / Sin60));
        if (tri.Width > widthForHeight) {
            tri.Width = widthForHeight;
        }
    }
    // Integer division truncates toward zero, as the layout wants.
    tri.Left = (width - tri.Width - layout.SideWidth) / 2;
    tri.Top = (height - tri.Height) / 2;
    return layout;
}

}  // namespace pd3c
