#pragma once

#include <optional>

#include "diagram/Curves.h"
#include "diagram/Drawing.h"
#include "platform/Types.h"

// The layout of the ternary diagram and the mappings between compositions and pixels, as one
// small value computed once per paint and handed to every layer.
//
// The diagram is an equilateral triangle standing on its base: component A at the bottom-left
// corner, B at the apex, C at the bottom-right corner. A composition (A, B, C) is in percent
// of the current basis with A + B + C = 100; its height above the base grows with B, and along
// a horizontal line C grows from the left side to the right side. Pixel coordinates are those
// of the control's client area, y downwards; the base lies on the row Top + Height.
//
// Two views: the full view shows the whole triangle; the zoomed view shows a smaller upright
// sub-triangle of the diagram (the zoom window) enlarged onto the same triangle on the screen.
// Curves are computed in full-view pixels and carried into the zoomed view through the zoom
// window's pixels (TZoomView); everything else maps compositions straight into the zoomed view.

namespace pd3c {

// sin 60 degrees, the triangle's height over its side.
inline constexpr long double Sin60 = 0.8660254037844386L;

struct TTriangleRect {
    int Left = 0;    // x of the bottom-left corner
    int Top = 0;     // y of the apex
    int Width = 0;   // the base, and every side
    int Height = 0;  // the base lies at y = Top + Height

    int Bottom() const { return Top + Height; }
    int Right() const { return Left + Width; }
    friend bool operator==(const TTriangleRect&, const TTriangleRect&) = default;
};

struct TComposition {
    double A = 0;
    double B = 0;
    double C = 0;
    friend bool operator==(const TComposition&, const TComposition&) = default;
};

// The zoom window by its corners, each a full composition in percent: the bottom-left corner
// (Amax, Bmin, Cmin), the apex (Amin, Bmax, Cmin) and the bottom-right corner (Amin, Bmin,
// Cmax). The accessors name the values the mappings read.
struct TZoomCorners {
    TComposition A;  // bottom-left
    TComposition B;  // apex
    TComposition C;  // bottom-right

    double Amax() const { return A.A; }
    double Bmin() const { return A.B; }
    double Cmin() const { return A.C; }
    double Bmax() const { return B.B; }
    double Cmax() const { return C.C; }
    double AminAtApex() const { return B.A; }
    double AminAtRight() const { return C.A; }
    friend bool operator==(const TZoomCorners&, const TZoomCorners&) = default;
};

// A line y = Slope * x + Intercept, in full-view pixels.
struct TEdgeLine {
    double Slope = 0;
    double Intercept = 0;
    friend bool operator==(const TEdgeLine&, const TEdgeLine&) = default;
};

// The zoom window in full-view pixels, and its enlargement onto the screen's triangle. Its
// bottom corners are pulled one pixel inwards; the apex follows from the enlargement.
struct TZoomView {
    double LeftX = 0;
    double BottomY = 0;
    double RightX = 0;
    double ApexX = 0;
    double ApexY = 0;
    double Factor = 0;
    TEdgeLine LeftEdge;
    TEdgeLine RightEdge;
    TEdgeLine BottomEdge;
    friend bool operator==(const TZoomView&, const TZoomView&) = default;
};

TZoomView ZoomViewOf(const TTriangleRect& tri, const TZoomCorners& window);

using pd::TPixelPoint;

struct TTriangleMapping {
    TTriangleRect Tri;
    // While zoomed in: the window, and its view computed from it and Tri.
    std::optional<TZoomCorners> Window{};
    TZoomView View{};

    // x of the triangle's left and right side at pixel height y.
    double LeftEdgeX(double y) const;
    double RightEdgeX(double y) const;

    // The full-view point of (A, B): exact, for the boundary curves, or rounded, for seeds,
    // temperature points, the mark and the isotherm sampling.
    TPixelPoint FullPoint(double a, double b) const;
    platform::TPoint FullPixel(double a, double b) const;

    // The zoomed-view pixel of (A, B), when the composition lies inside the zoom window: strictly
    // for seeds and the mark, or on its edges too for temperature points. nullopt outside or
    // when not zoomed in.
    std::optional<platform::TPoint> ZoomedPixel(double a, double b, bool strict) const;

    // Where a full-view pixel point inside the zoom window lands on the screen.
    platform::TPoint ZoomedSegmentEnd(TPixelPoint p) const;
    // The same before rounding, for a canvas that places it on finer pixels: it rounds (halves
    // to even) to ZoomedSegmentEnd, and is that whole pixel where it would not (at a half, which
    // rounds to even before the triangle's origin is added).
    TPixelPoint ZoomedSegmentEndUnrounded(TPixelPoint p) const;

    // The composition under pixel (x, y) in display units (fractions when cScale is 1), or
    // nullopt outside the triangle (the base row is outside, the row above it inside).
    std::optional<TComposition> PointerComposition(int x, int y, double cScale) const;

    friend bool operator==(const TTriangleMapping&, const TTriangleMapping&) = default;
};

// Where the triangle lies in a control and how much room is kept at its right for the legend
// and the tables.
struct TTriangleLayout {
    int SideWidth = 0;
    TTriangleRect Tri;
};

// The screen layout of a control of width x height: the side area (when sideArea), then an
// equilateral triangle as large as the rest allows less 60 pixels each side, centred left of
// the side area. Too small a control gives a small or negative triangle; the paint then shows
// a message instead of the diagram.
TTriangleLayout ComputeTriangleLayout(int width, int height, bool sideArea);

// A triangle this wide or narrower is not drawn.
inline constexpr int MinDrawableTriangleWidth = 120;

}  // namespace pd3c
