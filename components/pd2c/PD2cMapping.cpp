#include "pd2c/PD2cMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/Rounding.h"

namespace pd2c {

namespace {

// Height over width of the plot: that of an equilateral triangle, sqrt(3) / 2.
constexpr double PlotAspect = 0.8660254037844386;
// Room round the plot for tick labels, captions and the title, both directions together.
constexpr int PlotMargins = 120;
// A zoomed point this close to a plot edge is drawn on the edge.
constexpr int ZoomSnap = 3;

int SnapToEdges(int value, int low, int size) {
    if (value < low + ZoomSnap) {
        return low;
    }
    if (value > low + size - ZoomSnap) {
        return low + size;
    }
    return value;
}

// The unrounded origin + offset where it rounds to `rounded` (the snapped, rounded position),
// else `rounded` itself: on an edge of low..low + size, where it snaps, or at a half, which
// rounds to even after the offset but before the origin is added.
double Unrounded(int origin, double offset, int rounded, int low, int size) {
    const double unrounded = origin + offset;
    const bool onEdge = rounded == low || rounded == low + size;
    return !onEdge && platform::RoundEven(unrounded) == rounded ? unrounded : rounded;
}

}  // namespace

double TPlotMapping::FullX(double c) const {
    return (c - FullC.Low) / FullC.Span() * Plot.Width + Plot.Left;
}

double TPlotMapping::FullY(double t) const {
    return (FullT.High - t) / FullT.Span() * Plot.Height + Plot.Top;
}

int TPlotMapping::X(double c) const {
    return pd::PixelAt(Plot.Left, pd::ClampedPixel((c - C.Low) / C.Span() * Plot.Width));
}

int TPlotMapping::Y(double t) const {
    return pd::PixelAt(Plot.Top, pd::ClampedPixel((T.High - t) / T.Span() * Plot.Height));
}

double TPlotMapping::CompositionAt(double px) const {
    return C.High - (Plot.Right() - px) / Plot.Width * C.Span();
}

double TPlotMapping::TemperatureAt(double py) const {
    return T.Low + (Plot.Bottom() - py) / Plot.Height * T.Span();
}

int TPlotMapping::ZoomX(double x) const {
    const TZoomWindow& window = Zoom.value_or(TZoomWindow{});
    return SnapToEdges(pd::PixelAt(Plot.Left, pd::ClampedPixel((x - window.Left) * window.ScaleX)),
                       Plot.Left, Plot.Width);
}

int TPlotMapping::ZoomY(double y) const {
    const TZoomWindow& window = Zoom.value_or(TZoomWindow{});
    return SnapToEdges(pd::PixelAt(Plot.Top, pd::ClampedPixel((y - window.Top) * window.ScaleY)),
                       Plot.Top, Plot.Height);
}

double TPlotMapping::ZoomXUnrounded(double x) const {
    const TZoomWindow& window = Zoom.value_or(TZoomWindow{});
    return Unrounded(Plot.Left, (x - window.Left) * window.ScaleX, ZoomX(x), Plot.Left, Plot.Width);
}

double TPlotMapping::ZoomYUnrounded(double y) const {
    const TZoomWindow& window = Zoom.value_or(TZoomWindow{});
    return Unrounded(Plot.Top, (y - window.Top) * window.ScaleY, ZoomY(y), Plot.Top, Plot.Height);
}

TZoomWindow ZoomWindowOf(const TPlotMapping& mapping, TValueRange zoomC, TValueRange zoomT) {
    TZoomWindow window;
    window.Left = mapping.FullX(zoomC.Low);
    window.Right = mapping.FullX(zoomC.High);
    window.Top = mapping.FullY(zoomT.High);
    window.Bottom = mapping.FullY(zoomT.Low);
    window.ScaleX = mapping.Plot.Width / (window.Right - window.Left);
    window.ScaleY = mapping.Plot.Height / (window.Bottom - window.Top);
    return window;
}

TPlotLayout ComputeLayout(int width, int height, bool sideArea) {
    TPlotLayout layout;
    layout.SideWidth = sideArea ? pd::SideAreaWidth(width) : 0;

    TPlotRect& plot = layout.Plot;
    plot.Width = width - layout.SideWidth - PlotMargins;
    plot.Height = height - PlotMargins;
    const int heightForWidth = platform::RoundEven(plot.Width * PlotAspect);
    if (plot.Height > heightForWidth) {
        plot.Height = heightForWidth;
    } else {
        const int widthForHeight = platform::RoundEven(plot.Height / PlotAspect);
        if (plot.Width > widthForHeight) {
            plot.Width = widthForHeight;
        }
    }

    // Integer division truncates toward zero, as the layout wants for negative sizes too.
    plot.Left = (width - plot.Width - layout.SideWidth - 2) / 2;
    plot.Top = (height - plot.Height - 2) / 2;
    return layout;
}

TPrintLayout ComputePrintLayout(bool sideArea) {
    constexpr int PrintSideWidth = 173;  // round(sqrt(600) * sqrt(50)), as a 600-pixel control
    constexpr int PrintPlotArea = 480;
    constexpr int PrintPlotHeight = 280;
    TPrintLayout layout;
    layout.SideWidth = sideArea ? PrintSideWidth : 0;
    TPlotRect& plot = layout.Plot;
    plot.Left = PlotMargins / 2;
    plot.Top = PlotMargins / 2;
    plot.Width = PrintPlotArea - layout.SideWidth;
    plot.Height = PrintPlotHeight;
    if (platform::RoundEven(plot.Width * PlotAspect) < PrintPlotHeight) {
        plot.Height = platform::RoundEven(plot.Width * PlotAspect);
    } else if (platform::RoundEven(PrintPlotHeight / PlotAspect) < plot.Width) {
        plot.Width = platform::RoundEven(plot.Height / PlotAspect);
    }
    layout.PictureWidth = plot.Width + layout.SideWidth + PlotMargins;
    layout.PictureHeight = plot.Height + PlotMargins;
    return layout;
}

}  // namespace pd2c
