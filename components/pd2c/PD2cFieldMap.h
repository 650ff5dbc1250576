#pragma once

// What the pointer readouts of the binary diagram are taken from: a picture of the phase fields
// alone, and the boundary curves in the diagram's own values.
//
// The field map is drawn with the picture's own layers (the plot outline, DrawCurves, FillAreas)
// for one mapping, on a bitmap of its own, so that nothing else drawn on the screen (grid, text,
// legend, marks, guides, labels, tables) can stand between the pointer and its field. The
// coexisting phases are not read off any picture: they are where the temperature line crosses
// the boundary curves, evaluated exactly as the curves layer evaluates them, so that a readout
// depends on the diagram values of the pointer and not on the size, the zoom or the pixel.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "diagram/Drawing.h"
#include "pd2c/PD2cLayers.h"
#include "pd2c/PD2cMapping.h"
#include "pd2c/PD2cTypes.h"

namespace pd2c {

// One straight piece of a boundary curve, in compositions (percent) and temperatures.
struct TBoundarySegment {
    double C1 = 0;
    double T1 = 0;
    double C2 = 0;
    double T2 = 0;
};

// The boundary curves as the curves layer evaluates them (the same splines and the same points
// on them), in diagram values.
std::vector<TBoundarySegment> BoundarySegments(TCurveData curves);

// Where the temperature line t crosses the boundaries nearest to composition c on either side
// (a crossing at c itself counts on both); none where no boundary lies on that side. Segments
// along the line itself cross it nowhere: their ends belong to the segments that meet them.
struct TRowCrossings {
    std::optional<double> Left;
    std::optional<double> Right;
};
TRowCrossings NearestCrossings(std::span<const TBoundarySegment> boundaries, double c, double t);

// The phase field at a pixel of a field map.
struct TFieldAt {
    // The field (an index into the area list), or -1: the plot's background, or a boundary.
    int Area = -1;
    // The pixel lies on a boundary between two or more fields; they are listed in Between, the
    // one met first looking left, right, up and down first.
    bool Boundary = false;
    std::vector<int> Between;
};

class TFieldMap {
  public:
    // Draws the map for `mapping` unless it was last drawn from the very same mapping, curves,
    // areas and edge samples.
    void Update(const TPlotMapping& mapping, TCurveData curves, std::span<const TPhaseArea> areas,
                const TZoomBands& edges);
    // Forgets the map: the next Update draws it afresh.
    void Clear() { drawn_ = false; }
    bool Drawn() const { return drawn_; }
    const TPlotMapping& Mapping() const { return mapping_; }
    const platform::TBitmap& Bitmap() const { return bitmap_; }

    // The field at pixel (x, y), held inside the plot's outline.
    TFieldAt At(int x, int y) const;
    // The field across the boundary at pixel (x, y) from the field `own`, in the direction dx
    // (-1 left, 1 right) along the row: the first other field met past the boundary's pixels, a
    // few pixels at most; -1 for none (the background, or the plot's edge). Where the row runs
    // along a boundary (at an invariant's temperature), the rows next to it are walked.
    int FieldBeyond(int x, int y, int dx, int own) const;

  private:
    // The field whose colour pixel (x, y) has; -1 for a boundary or the background.
    int AreaOfPixel(int x, int y) const;
    bool IsBoundary(int x, int y) const;
    int FieldBeyondInRow(int x, int y, int dx, int own) const;

    pd::TBltBitmap bitmap_;
    bool drawn_ = false;
    TPlotMapping mapping_;
    std::vector<double> curveX_;
    std::vector<double> curveY_;
    std::vector<TPhaseArea> areas_;
    TZoomBands edges_;
};

}  // namespace pd2c
