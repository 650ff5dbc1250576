#pragma once

// Reading the ternary control's picture back: the area colours, where the sample's fields lie
// in pixels, the zoom windows, and the control's zoomed picture beside the full view it was
// zoomed from.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include <gtest/gtest.h>
#include <span>

#include "diagram/Areas.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/PictureCompare.h"

namespace ternary_picture {

inline platform::TColor AreaColor(std::size_t i) {
    return platform::NearestColor(pd::AreaColors[i]);
}

// The index of the area whose colour c is among the first `areas`, or -1.
inline int AreaOfColor(platform::TColor c, std::size_t areas) {
    for (std::size_t i = 0; i < areas; ++i) {
        if (c == AreaColor(i)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline platform::TColor At(const platform::TBitmap& picture, int x, int y) {
    return picture.Canvas().Pixel(x, y);
}

struct Composition {
    double A = 0;
    double B = 0;
};

// The sample's three primary fields, each a convex quadrilateral of a corner, two binary
// eutectics and the ternary eutectic E (35, 30): A with A, E_AC (50, 0), E, E_AB (55, 45);
// B with B, E_AB, E, E_BC (0, 40); C with C, E_BC, E, E_AC. The boundaries are the straight
// lines from E to E_AB, E_BC and E_AC.
inline constexpr Composition EutecticE{35, 30};
inline constexpr std::array<std::array<Composition, 4>, 3> SampleFields = {{
    {{{100, 0}, {50, 0}, {35, 30}, {55, 45}}},
    {{{0, 100}, {55, 45}, {35, 30}, {0, 40}}},
    {{{0, 0}, {0, 40}, {35, 30}, {50, 0}}},
}};

// Distance in pixels from (x, y) to the segment p-q.
inline double SegmentDistance(double x, double y, pd3c::TPixelPoint p, pd3c::TPixelPoint q) {
    const double dx = q.X - p.X;
    const double dy = q.Y - p.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((x - p.X) * dx + (y - p.Y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (p.X + t * dx), y - (p.Y + t * dy));
}

// Distance in full-view pixels from (x, y) to sample field f (0 inside it).
inline double DistanceToField(const pd3c::TTriangleMapping& full, std::size_t f, double x,
                              double y) {
    std::array<pd3c::TPixelPoint, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = full.FullPoint(SampleFields[f][i].A, SampleFields[f][i].B);
    }
    bool positive = false;
    bool negative = false;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 4; ++i) {
        const pd3c::TPixelPoint p = corners[i];
        const pd3c::TPixelPoint q = corners[(i + 1) % 4];
        const double cross = (q.X - p.X) * (y - p.Y) - (q.Y - p.Y) * (x - p.X);
        positive = positive || cross > 0;
        negative = negative || cross < 0;
        nearest = std::min(nearest, SegmentDistance(x, y, p, q));
    }
    return positive && negative ? nearest : 0;
}

// How far (x, y) lies inside the mapping's triangle, in pixels; negative outside.
inline double DepthInTriangle(const pd3c::TTriangleMapping& m, double x, double y) {
    const double s = 0.8660254037844386;
    return std::min({m.Tri.Bottom() - y, (x - m.LeftEdgeX(y)) * s, (m.RightEdgeX(y) - x) * s});
}

// The zoom window with the given minima (whole tens, as zooming in snaps them): corners
// (100 - Bmin - Cmin, Bmin, Cmin), (Amin, 100 - Amin - Cmin, Cmin), (Amin, Bmin, 100 - Amin -
// Bmin).
inline pd3c::TZoomCorners Window(double aMin, double bMin, double cMin) {
    return {{100 - bMin - cMin, bMin, cMin},
            {aMin, 100 - aMin - cMin, cMin},
            {aMin, bMin, 100 - aMin - bMin}};
}

inline pd3c::TTriangleMapping ZoomedMapping(const pd3c::TTriangleRect& tri,
                                            const pd3c::TZoomCorners& window) {
    pd3c::TTriangleMapping m;
    m.Tri = tri;
    m.Window = window;
    m.View = pd3c::ZoomViewOf(tri, window);
    return m;
}

inline std::span<const pd3c::TTernaryArea> AreasOf(const pd3c::TPD3cDig& dig) {
    return {dig.AreaList().data(), dig.Areas()};
}

inline pd3c::TCurveData CurvesOf(const pd3c::TPD3cDig& dig) {
    const auto used = static_cast<std::size_t>(dig.CurveLastIndex()) + 1;
    return {std::span(dig.CurveA()).first(used), std::span(dig.CurveB()).first(used)};
}

// The paper, the white triangle with its black outline two pixels wide, as the paint starts.
inline platform::TBitmap BlankTriangle(int width, int height, const pd3c::TTriangleRect& tri,
                                       platform::TColor paper) {
    platform::TBitmap picture = platform::testing::Filled(width, height, paper);
    platform::TCanvas& canvas = picture.Canvas();
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    canvas.Brush() = platform::TBrush{platform::clWhite, platform::bsSolid};
    const platform::TPoint corners[] = {
        {tri.Left + tri.Width / 2, tri.Top}, {tri.Left, tri.Bottom()}, {tri.Right(), tri.Bottom()}};
    canvas.Polygon(corners);
    return picture;
}

struct ZoomedDrawing {
    platform::TBitmap FullView;
    pd3c::TTriangleMapping FullMapping;
    pd3c::TTriangleMapping Mapping;
    pd3c::TZoomBands Bands;
    platform::TBitmap Picture;
};

// Zooms `dig` into `window` as the drag would and paints it: the full view it was zoomed from
// (painted first if stale), the bands zooming in found on it, and the zoomed picture.
inline ZoomedDrawing DrawZoomed(pd3c::TPD3cDig& dig, const pd3c::TZoomCorners& window) {
    dig.Update();
    ZoomedDrawing z;
    z.FullView = dig.Screen();
    z.FullMapping = dig.Mapping();
    EXPECT_TRUE(dig.ZoomTo(window));
    dig.Update();
    z.Mapping = dig.Mapping();
    z.Bands = dig.ZoomBands();
    z.Picture = dig.Screen();
    return z;
}

}  // namespace ternary_picture
