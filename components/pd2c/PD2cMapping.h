#pragma once

#include <optional>

#include "diagram/Drawing.h"

// The layout of the binary diagram and the mappings between diagram values and pixels, as one
// small value computed once per paint and handed to every layer.
//
// Pixel coordinates are those of the control's client area, y downwards. The plot rectangle
// spans Left..Left + Width and Top..Top + Height, and its black outline is drawn on those lines,
// so both end values are positions on the plot's edge (unlike platform::TRect, whose right and
// bottom edges are exclusive).
//
// Diagram values: compositions are percent of the current basis (the content of the second
// component), temperatures are in the control's temperature unit. Three mappings lead to pixels:
//   full view     FullX/FullY   the full ranges, unrounded; boundary curves and the zoom window
//                               are computed in it;
//   current view  X/Y           the current limits, rounded halves to even; everything else
//                               drawn uses it; CompositionAt/TemperatureAt invert it;
//   zoom          ZoomX/ZoomY   full-view pixels into the zoomed plot, with a 3-pixel snap onto
//                               the plot's edges; only while zoomed in.
// While not zoomed in the full ranges equal the limits, so the first two agree up to rounding.
// Far outside the plot, pixel coordinates are held within +-PixelLimit (see pd::ClampedPixel).

namespace pd2c {

struct TPlotRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    // Edges included.
    bool Contains(int x, int y) const {
        return Left <= x && x <= Right() && Top <= y && y <= Bottom();
    }
};

// A range of diagram values, Low at the left or bottom end of its axis.
struct TValueRange {
    double Low = 0;
    double High = 0;

    double Span() const { return High - Low; }
};

// The part of the full view that the zoomed plot shows, in full-view pixels, and its
// magnification onto the plot.
struct TZoomWindow {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double ScaleX = 0;
    double ScaleY = 0;
};

struct TPlotMapping {
    TPlotRect Plot;
    TValueRange C{0, 100};      // current composition limits
    TValueRange T{0, 1000};     // current temperature limits
    TValueRange FullC{0, 100};  // full-view composition range
    TValueRange FullT{0, 1000};
    std::optional<TZoomWindow> Zoom{};  // present while zoomed in

    double FullX(double c) const;
    double FullY(double t) const;
    int X(double c) const;
    int Y(double t) const;
    double CompositionAt(double px) const;
    double TemperatureAt(double py) const;
    int ZoomX(double x) const;
    int ZoomY(double y) const;
    // ZoomX and ZoomY before their rounding: the unrounded position where it rounds (halves to
    // even) to theirs, else (on an edge of the plot, or at a half) their whole pixel.
    double ZoomXUnrounded(double x) const;
    double ZoomYUnrounded(double y) const;
};

// The zoom window that the limits zoomC and zoomT occupy in the full view of `mapping`.
TZoomWindow ZoomWindowOf(const TPlotMapping& mapping, TValueRange zoomC, TValueRange zoomT);

// Where the plot lies in a control and how much room is kept at its right for the legend and
// the readout tables.
struct TPlotLayout {
    int SideWidth = 0;
    TPlotRect Plot;
};

// The screen layout of a control of width x height: the side area (when sideArea), then a plot
// as large as the rest allows less 60 pixels of margin on each side, with the height-to-width
// ratio of an equilateral triangle, centred left of the side area. Too small a control gives a
// small or negative plot; the paint then shows a message instead of the diagram.
TPlotLayout ComputeLayout(int width, int height, bool sideArea);

// The fixed layout of a printed page, whatever the control's size on screen: the plot at
// (60, 60), 480 pixels wide less the side area (173 when it is reserved, as for a control 600
// pixels wide), 280 high, given the screen's height-to-width ratio by shrinking the longer side;
// the picture is the plot with 60 pixels of margin each side and the side area.
struct TPrintLayout {
    int SideWidth = 0;
    TPlotRect Plot;
    int PictureWidth = 0;
    int PictureHeight = 0;
};

TPrintLayout ComputePrintLayout(bool sideArea);

// A plot this wide or narrower is not drawn.
inline constexpr int MinDrawablePlotWidth = 120;

}  // namespace pd2c
