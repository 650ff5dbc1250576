// Layout, coordinate mappings and the paint pipeline of the binary control.
//
// Pixel coordinates are those of the control's client area, y downwards. The plot rectangle
// spans PlotLeft..PlotLeft + PlotWidth and PlotTop..PlotTop + PlotHeight; its black outline is
// drawn on those lines, so both end values are positions on the plot's edge.

#include <algorithm>
#include <array>
#include <cmath>

#include "pd2c/PD2cDig.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd {

void TBltBitmap::MakeLike(const platform::TBitmap& bitmap) {
    SetSize(bitmap.Width(), bitmap.Height());
    platform::TCanvas& canvas = Canvas();
    canvas.Brush().Color = platform::clWindowFrame;
    canvas.Brush().Style = platform::bsSolid;
    canvas.FillRect({0, 0, Width(), Height()});
}

}  // namespace pd

namespace pd2c {

namespace {

// Height over width of the plot: that of an equilateral triangle, sqrt(3) / 2.
constexpr double PlotAspect = 0.8660254037844386;
constexpr int MaxSideWidth = 180;
// Room round the plot for tick labels, captions and the title, both directions together.
constexpr int PlotMargins = 120;
// A plot this wide or narrower is not drawn.
constexpr int MinDrawablePlotWidth = 120;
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

}  // namespace

void TPD2cDig::ComputeLayout() {
    const int width = Width();
    const int height = Height();

    const bool sideArea = (legend_ && Areas() > 0) || valuesTable_ || coPhasesTable_;
    sideWidth_ = 0;
    if (sideArea) {
        const double w = width;
        sideWidth_ = std::min(platform::RoundEven(std::sqrt(w) * std::sqrt(w / 12)), MaxSideWidth);
    }

    plotWidth_ = width - sideWidth_ - PlotMargins;
    plotHeight_ = height - PlotMargins;
    const int heightForWidth = platform::RoundEven(plotWidth_ * PlotAspect);
    if (plotHeight_ > heightForWidth) {
        plotHeight_ = heightForWidth;
    } else {
        const int widthForHeight = platform::RoundEven(plotHeight_ / PlotAspect);
        if (plotWidth_ > widthForHeight) {
            plotWidth_ = widthForHeight;
        }
    }

    // Integer division truncates toward zero, as the layout wants for negative sizes too.
    plotLeft_ = (width - plotWidth_ - sideWidth_ - 2) / 2;
    plotTop_ = (height - plotHeight_ - 2) / 2;
}

platform::TFont TPD2cDig::DiagramFont(int shrink, int maxSize, bool italic) const {
    const int a = platform::Trunc(std::sqrt(plotWidth_ / 3.0));
    platform::TFont font;
    font.Name = "Arial";
    font.Size = std::clamp(a - shrink, 1, maxSize);
    font.Italic = italic;
    font.Color = platform::clBlack;
    return font;
}

void TPD2cDig::ComputeZoomMapping() {
    zoomLeft_ = FullViewX(zoomLowC_);
    zoomRight_ = FullViewX(zoomHighC_);
    zoomTop_ = FullViewY(zoomHighT_);
    zoomBottom_ = FullViewY(zoomLowT_);
    zoomScaleX_ = plotWidth_ / (zoomRight_ - zoomLeft_);
    zoomScaleY_ = plotHeight_ / (zoomBottom_ - zoomTop_);
    // The window's edges for clipping the curves are these four Zoom* values themselves.
}

double TPD2cDig::FullViewX(double c) const {
    return (c - fullLowC_) / (fullHighC_ - fullLowC_) * plotWidth_ + plotLeft_;
}

double TPD2cDig::FullViewY(double t) const {
    return (FullHighT() - t) / (FullHighT() - FullLowT()) * plotHeight_ + plotTop_;
}

int TPD2cDig::CurrentViewX(double c) const {
    return platform::RoundEven((c - lowCLimit_) / (highCLimit_ - lowCLimit_) * plotWidth_) +
           plotLeft_;
}

int TPD2cDig::CurrentViewY(double t) const {
    return platform::RoundEven((HighTLimit() - t) / (HighTLimit() - LowTLimit()) * plotHeight_) +
           plotTop_;
}

double TPD2cDig::CompositionAtX(double px) const {
    return highCLimit_ - (plotLeft_ + plotWidth_ - px) / plotWidth_ * (highCLimit_ - lowCLimit_);
}

double TPD2cDig::TemperatureAtY(double py) const {
    return LowTLimit() + (plotTop_ + plotHeight_ - py) / plotHeight_ * (HighTLimit() - LowTLimit());
}

int TPD2cDig::ZoomMapX(double x) const {
    return SnapToEdges(platform::RoundEven((x - zoomLeft_) * zoomScaleX_) + plotLeft_, plotLeft_,
                       plotWidth_);
}

int TPD2cDig::ZoomMapY(double y) const {
    return SnapToEdges(platform::RoundEven((y - zoomTop_) * zoomScaleY_) + plotTop_, plotTop_,
                       plotHeight_);
}

void TPD2cDig::Paint() {
    painted_ = false;
    ComputeLayout();

    // The picture is built in one off-screen bitmap that starts black: a separate black screen
    // image would be overwritten in full by it, and filling it with the window-frame colour
    // before blackening it cannot change a pixel, so neither is done.
    pd::TBltBitmap drawing;
    drawing.SetSize(Width(), Height());
    platform::TRect paper{0, 0, Width(), Height()};
    if (Border()) {
        // The one-pixel black ring left round the paper is the border.
        paper = {1, 1, Width() - 1, Height() - 1};
    }

    platform::TCanvas& canvas = drawing.Canvas();
    canvas.Brush().Color = PaperColor();
    canvas.FillRect(paper);
    canvas.Pen().Color = platform::clBlack;
    canvas.Pen().Width = 2;
    canvas.Brush().Color = platform::clWhite;

    if (plotWidth_ <= MinDrawablePlotWidth) {
        canvas.TextOut(4, 4, "Слишком маленький размер окна..");
    } else {
        const std::array<platform::TPoint, 4> plotCorners = {{
            {plotLeft_, plotTop_},
            {plotLeft_ + plotWidth_, plotTop_},
            {plotLeft_ + plotWidth_, plotTop_ + plotHeight_},
            {plotLeft_, plotTop_ + plotHeight_},
        }};
        canvas.Polygon(plotCorners);

        // The layer order is load-bearing: the fill floods regions bounded by the black curve
        // pixels, and the axes, texts and legend go over the fill.
        if (allowZoom_ && Zoomed()) {
            ComputeZoomMapping();
        }
        if (DrawSplines()) {
            DrawCurves(drawing);
        }
        if (DrawAreas()) {
            FillAreas(drawing);
        }
        DrawAxes(drawing, PaperColor());
        DrawTitle(drawing, PaperColor());
        DrawCCaption(drawing, PaperColor());
        if (legend_ && Areas() > 0) {
            DrawLegend(drawing);
        }
    }

    // The finished picture reaches the screen in one copy, so it never flickers.
    Canvas().Draw(0, 0, drawing);
    painted_ = true;
}

}  // namespace pd2c
