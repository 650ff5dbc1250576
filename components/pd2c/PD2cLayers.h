#pragma once

// The layers of the binary diagram's picture. Each draws on the canvas it is given from the
// mapping of the paint and the data it is handed, sets up the pen, brush and font it needs, and
// knows nothing of the control. The control's paint calls them in a fixed order (PD2cDigPaint);
// printing and tests may call any of them on a picture of their own.
//
// Colours: the boundary curves and the plot outline are black, the plot background is white and
// each phase area is filled with its colour of pd::AreaColors; the fill, the pointer readouts
// and the zoom's edge samples all rely on these exact pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "diagram/Areas.h"
#include "diagram/Curves.h"
#include "diagram/Units.h"
#include "pd2c/PD2cMapping.h"
#include "pd2c/PD2cTypes.h"
#include "platform/Canvas.h"

namespace pd2c {

using pd::TPixelPoint;

// A boundary segment clipped to the zoom window, in zoomed-view pixels.
struct TClippedSegment {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    friend bool operator==(const TClippedSegment&, const TClippedSegment&) = default;
};

// The boundary polylines: entries of X and Y one after another, X = SeparatorX between
// polylines. Both spans are read up to the shorter one's length.
struct TCurveData {
    std::span<const double> X;
    std::span<const double> Y;
};

// Each polyline taken to full-view pixels and smoothed by a natural cubic spline through its
// vertices, or drawn straight between its rounded vertices when the spline refuses them; in
// pieces of at most the spline's knot count that share their joints. Black, one pixel wide;
// while zoomed in two pixels wide and clipped to the zoom window.
void DrawCurves(platform::TCanvas& canvas, const TPlotMapping& mapping, TCurveData curves);

// The part of the segment inside the zoom window of `mapping`, in zoomed-view pixels; nullopt
// when nothing of it lies inside or the mapping is not zoomed in.
std::optional<TClippedSegment> ClipSegment(const TPlotMapping& mapping, TPixelPoint previous,
                                           TPixelPoint current);

// The plot's outline with the canvas's pen and its inside with the canvas's brush: the black
// border the fill stops at.
void DrawPlotFrame(platform::TCanvas& canvas, const TPlotRect& plot);

// Floods each area from its seed (when the seed lies strictly inside the current limits) with
// its colour, bounded by black; while zoomed in, also from the edge samples, each in its own
// colour, just inside the plot's edges.
void FillAreas(platform::TCanvas& canvas, const TPlotMapping& mapping,
               std::span<const TPhaseArea> areas, const TZoomBands& edges);

// The framed list of the areas with their colour swatches, right of the plot.
void DrawLegend(platform::TCanvas& canvas, const TPlotMapping& mapping,
                std::span<const TPhaseArea> areas);

struct TScaleSettings {
    std::int32_t CAxisStep = 2;    // percent; ticks are labelled at multiples of 10
    std::int32_t TAxisStep = 100;  // degrees; ticks are labelled at multiples of 100
    TGridType Grid = gtOutsideScale;
    double CScale = 100;  // 1 labels compositions as fractions
};

// Ticks on all four sides, labels under the composition axis and left of the temperature
// axis, the grid when asked for, and the break marks where the composition range stops short
// of a pure component. Label cells are filled with the paper colour.
void DrawAxes(platform::TCanvas& canvas, const TPlotMapping& mapping,
              const TScaleSettings& settings, platform::TColor paper);

// The X-shaped cross of the marked point at composition c (percent) and temperature t in the
// current limits; not clipped to the plot.
void DrawMarkCross(platform::TCanvas& canvas, const TPlotMapping& mapping, double c, double t);

// The title, centred above the plot.
void DrawTitle(platform::TCanvas& canvas, const TPlotMapping& mapping, const std::string& title,
               platform::TColor paper);

// The caption of the composition axis for the unit and the second component's name.
std::string CompositionCaption(pd::TCUnits units, const std::string& nameOfB);

// The caption of the composition axis, centred below the tick labels.
void DrawCCaption(platform::TCanvas& canvas, const TPlotMapping& mapping, pd::TCUnits units,
                  const std::string& nameOfB, platform::TColor paper);

}  // namespace pd2c
