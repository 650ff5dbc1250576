// The regions are found on a picture drawn by the control's own layers: the paper, the plot's
// frame (two pixels wide, as the control draws it) and the boundary curves (one pixel wide,
// 8-connected), for a plot of RegionGridWidth x RegionGridHeight pixels at (0, 0) over the
// records' limits. Grid pixel (x, y) is that picture's pixel; its centre stands for the values
// the mapping puts there, CompositionAt(x) and TemperatureAt(y). The picture ends with the
// frame's outer pixels, so no pixel lies outside the frame and every region is inside it.
//
// The regions and their interior points are found as RegionGrid.cpp tells.

#include "edit/Regions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/DiagramFile.h"
#include "diagram/Drawing.h"
#include "edit/RegionGrid.h"
#include "pd2c/PD2cLayers.h"
#include "pd2c/PD2cMapping.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pdedit {

namespace {

constexpr int GridColumns = RegionGridWidth + 1;
constexpr int GridRows = RegionGridHeight + 1;

pd2c::TPlotMapping GridMapping(const pddata::TBinaryDiagram& records) {
    pd2c::TPlotMapping mapping;
    mapping.Plot = {0, 0, RegionGridWidth, RegionGridHeight};
    mapping.C = {records.LowCLimit, records.HighCLimit};
    mapping.T = {records.LowTLimit, records.HighTLimit};
    mapping.FullC = mapping.C;
    mapping.FullT = mapping.T;
    return mapping;
}

// Whether every value of the limits maps to a finite pixel; limits a hair apart would not.
bool FiniteMapping(const pd2c::TPlotMapping& mapping) {
    return std::isfinite(RegionGridWidth / mapping.C.Span()) &&
           std::isfinite(RegionGridHeight / mapping.T.Span());
}

// The picture the regions are read from: black boundary and frame pixels on white.
platform::TBitmap DrawBoundaries(const pddata::TBinaryDiagram& records,
                                 const pd2c::TPlotMapping& mapping) {
    platform::TBitmap bitmap(GridColumns, GridRows);
    platform::TCanvas& canvas = bitmap.Canvas();
    pd::StartPicture(canvas, platform::clWhite, false);
    pd2c::DrawPlotFrame(canvas, mapping.Plot);
    if (FiniteMapping(mapping)) {
        // The control holds its curve data in double, converted from the records' floats.
        const pd2c::TSplinesData data = pddata::BinarySplinesData(records.Boundaries);
        std::vector<double> x(data.Points.size());
        std::vector<double> y(data.Points.size());
        for (std::size_t i = 0; i < data.Points.size(); ++i) {
            x[i] = data.Points[i].X;
            y[i] = data.Points[i].Y;
        }
        pd2c::DrawCurves(canvas, mapping, {x, y});
    }
    return bitmap;
}

}  // namespace

TRegionMap::TRegionMap(const TEditDocument& document) : TRegionMap(ToRecords(document)) {}

TRegionMap::TRegionMap(const pddata::TBinaryDiagram& records) : records_(records) {
    records_.Boundaries.clear();  // only the limits are needed from here on
    const pd2c::TPlotMapping mapping = GridMapping(records);
    const platform::TBitmap picture = DrawBoundaries(records, mapping);
    detail::TLabels labels = detail::LabelRegions(picture);
    pixels_ = std::move(labels.Pixels);
    regions_.resize(labels.Sizes.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        regions_[r].Pixels = labels.Sizes[r];
    }

    const std::vector<detail::TInteriorPixel> interiors =
        detail::InteriorPixels(pixels_, GridColumns, GridRows, regions_.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        regions_[r].Interior = PixelCentre(interiors[r].X, interiors[r].Y);
        regions_[r].Depth = interiors[r].Depth;
    }

    // The fill starts only from seeds strictly inside the limits, as the control's does.
    for (std::size_t a = 0; a < records.Areas.size(); ++a) {
        const pd2c::TPhaseArea& area = records.Areas[a];
        if (!(mapping.C.Low < area.SeedX && area.SeedX < mapping.C.High &&
              mapping.T.Low < area.SeedY && area.SeedY < mapping.T.High)) {
            continue;
        }
        const int region = RegionOfPixel(mapping.X(area.SeedX), mapping.Y(area.SeedY));
        if (region >= 0) {
            regions_[static_cast<std::size_t>(region)].Areas.push_back(static_cast<int>(a));
        }
    }
}

int TRegionMap::RegionOfPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= GridColumns || y >= GridRows) {
        return -1;
    }
    return pixels_[static_cast<std::size_t>(y) * GridColumns + static_cast<std::size_t>(x)];
}

int TRegionMap::RegionAt(TDataPoint p) const {
    if (!(records_.LowCLimit <= p.C && p.C <= records_.HighCLimit && records_.LowTLimit <= p.T &&
          p.T <= records_.HighTLimit)) {
        return -1;
    }
    return RegionOfPixel(PixelX(p.C), PixelY(p.T));
}

TDataPoint TRegionMap::PixelCentre(int x, int y) const {
    const pd2c::TPlotMapping mapping = GridMapping(records_);
    return {mapping.CompositionAt(x), mapping.TemperatureAt(y)};
}

int TRegionMap::PixelX(double c) const {
    return std::clamp(GridMapping(records_).X(c), 0, RegionGridWidth);
}

int TRegionMap::PixelY(double t) const {
    return std::clamp(GridMapping(records_).Y(t), 0, RegionGridHeight);
}

double TRegionMap::CPerPixel() const {
    return (records_.HighCLimit - records_.LowCLimit) / RegionGridWidth;
}

double TRegionMap::TPerPixel() const {
    return (records_.HighTLimit - records_.LowTLimit) / RegionGridHeight;
}

}  // namespace pdedit
