#pragma once

// The layers of the ternary diagram's picture. Each draws on the canvas it is given from the
// mapping of the paint and the data it is handed, sets up the pen, brush and font it needs, and
// knows nothing of the control. The control's paint calls them in a fixed order (Pd3cdigPaint).
//
// As in the binary diagram, the boundary curves and the triangle's outline are black, the
// triangle's background is white, and each phase area is filled with its colour of
// pd::AreaColors: the fill floods up to black pixels, and the edge bands of a zoom read the
// colours back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "diagram/Curves.h"
#include "pd3c/Pd3cIsothermGrid.h"
#include "pd3c/Pd3cIsotherms.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pd3c {

// The boundary polylines: entries of A and B one after another, A = SeparatorA between
// polylines; both spans are read up to the shorter one's length.
struct TCurveData {
    std::span<const double> A;
    std::span<const double> B;
};

// Each polyline taken to full-view pixels and smoothed by a natural cubic spline through its
// points (eight points between two knots), or drawn straight between its points when the spline
// refuses them; in pieces of at most the spline's knot count that share their joints. Black, one
// pixel wide; while zoomed in two pixels wide, clipped to the zoom window and enlarged.
void DrawCurves(platform::TCanvas& canvas, const TTriangleMapping& mapping, TCurveData curves);
// The full-view segments DrawCurves draws, in its order, handed to `segment` unrounded: the
// curves as the picture shows them, for measuring them.
void TraceCurves(const TTriangleMapping& mapping, TCurveData curves,
                 const pd::TSegmentDrawer& segment);

// The full-view segment from-to with the canvas's pen: rounded to pixels, or while zoomed in
// clipped to the zoom window and enlarged. A segment of no length draws nothing.
void DrawFullViewSegment(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                         TPixelPoint from, TPixelPoint to);

// A boundary segment clipped to the zoom window, in zoomed-view pixels.
struct TClippedSegment {
    platform::TPoint From;
    platform::TPoint To;
    friend bool operator==(const TClippedSegment&, const TClippedSegment&) = default;
};

// The part of the full-view segment p1-p2 inside the zoom window of `mapping`, in zoomed-view
// pixels; nullopt when none of it lies inside or the mapping is not zoomed in.
std::optional<TClippedSegment> ClipSegment(const TTriangleMapping& mapping, TPixelPoint p1,
                                           TPixelPoint p2);

// A segment in the pixels of the view, kept unrounded for the canvas to place on its device
// pixels (at scale 1 it rounds them halves to even).
struct TViewSegment {
    TPixelPoint From;
    TPixelPoint To;
};

// The segment DrawFullViewSegment draws for the full-view segment from-to: as it is, or while
// zoomed in clipped to the zoom window and enlarged, its ends rounding to ClipSegment's; nullopt
// when none of it is in view.
std::optional<TViewSegment> ViewSegment(const TTriangleMapping& mapping, TPixelPoint from,
                                        TPixelPoint to);

// Floods each area from its seed with its colour, bounded by black (while zoomed in, only seeds
// strictly inside the zoom window, and then also from the edge bands, each in its own colour).
void FillAreas(platform::TCanvas& canvas, const TTriangleMapping& mapping,
               std::span<const TTernaryArea> areas, const TZoomBands& bands);

// The colour runs along the edges of the zoom window of `mapping` on the full-view picture, one
// band per run, placed in the middle of the run just inside the window. Only the colours of the
// key's areas count: lines, the white background, the isotherms and the grey edges of text
// (an isotherm's label, a readout table over the triangle) neither start nor end a run. Pixels
// beyond the window's other edges (near its corners) are not read; runs past a list's room are
// ignored.
TZoomBands FindEdgeBands(const platform::TBitmap& fullView, const TTriangleMapping& mapping,
                         const pd::TAreaColorKey& areaColors);

struct TIsothermStyle {
    platform::TColor Color = platform::clOlive;
    platform::TColor HotColor = platform::clBlue;
    int Width = 2;
    TIsothermType Type = itPoints;
    bool Signed = true;
    int SignStep = 10;  // a label on every SignStep-th dot; SignStep grid steps apart on a line
    int Step = 100;     // ordinary levels drawn: the whole multiples of Step
    float MethodStep = 1.0f;  // the grid step, percent
    friend bool operator==(const TIsothermStyle&, const TIsothermStyle&) = default;
};

// The isotherms of the levels, computed in full-view compositions and drawn in the mapping's
// view: chain j < levels.Count at level Low + 50 j, drawn when that is a whole multiple of Step;
// the hot isotherm's chain at index levels.Count, always drawn in its own colour. Dots (while
// zoomed in, those strictly inside the zoom window) with the level's temperature in small
// italics on a white ground at every SignStep-th one; or the contour lines, straight between
// their points or as smooth curves through them, clipped to the zoom window while zoomed in.
// The lines' labels come last: the same text, upright and centred on its line, SignStep grid
// steps apart along it but at least eight label widths, only where the label lies inside the
// triangle, half a text height clear of every other label and clear of the temperature points
// of `tpointAreas`; a line shorter than four label widths has none.
void DrawIsotherms(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                   std::span<const TIsothermChain> chains, const TIsothermLevels& levels,
                   std::int32_t hotIsotherm, const TIsothermStyle& style,
                   std::span<const TTernaryArea> tpointAreas = {});

// What DrawIsotherms draws, worked out once: each drawn chain's colour with its screen segments
// or its dots and their labels, then the lines' labels, in the order they are drawn. The
// canvas only measures the labels here.
struct TIsothermText {
    platform::TPoint At;
    std::string Text;
};
struct TIsothermLayer {
    platform::TColor Color = platform::clOlive;
    std::vector<TViewSegment> Segments;
    std::vector<platform::TPoint> Dots;
    bool DotsLabelled = false;
    std::vector<TIsothermText> DotLabels;
};
struct TIsothermPicture {
    int PenWidth = 1;
    platform::TFont LabelFont;
    std::vector<TIsothermLayer> Layers;
    bool LinesLabelled = false;
    std::vector<TIsothermText> Labels;
};
TIsothermPicture PlanIsotherms(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                               std::span<const TIsothermChain> chains,
                               const TIsothermLevels& levels, std::int32_t hotIsotherm,
                               const TIsothermStyle& style,
                               std::span<const TTernaryArea> tpointAreas = {});
void DrawIsothermPicture(platform::TCanvas& canvas, const TIsothermPicture& picture);

// DrawIsotherms for a control that paints the same isotherms again and again: the picture is
// worked out anew only when the chains, the levels, the style, the mapping or the temperature
// points differ from the last paint's, so that a repaint only rasterises.
class TIsothermPictureCache {
  public:
    void Draw(platform::TCanvas& canvas, const TTriangleMapping& mapping,
              std::span<const TIsothermChain> chains, const TIsothermLevels& levels,
              std::int32_t hotIsotherm, const TIsothermStyle& style,
              std::span<const TTernaryArea> tpointAreas);

  private:
    struct TKey {
        TTriangleMapping Mapping;
        std::vector<TIsothermChain> Chains;
        TIsothermLevels Levels;
        std::int32_t HotIsotherm = 0;
        TIsothermStyle Style;
        std::vector<TIsothermPoint> TPoints;
    };
    std::optional<TKey> key_;
    TIsothermPicture picture_;
};

// A small disc in its area's colour at each temperature point (while zoomed in, those inside
// the zoom window or on its edges, a little larger).
void DrawTPoints(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                 std::span<const TTernaryArea> areas);

struct TScaleSettings {
    TGridType Grid = gtAllScales;
    int Steps = 5;        // intervals along each side, 2..10
    double CScale = 100;  // 1 labels compositions as fractions
};

// The grid of lines of constant composition across the triangle, and the three scales along
// its sides (C on the base, A on the left side, B on the right side); while zoomed in the scales
// read the zoom window's compositions. Label cells are filled with the paper colour.
void DrawGridAndScales(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                       const TScaleSettings& settings, platform::TColor paper);

// The X-shaped cross of the marked point (a composition in percent); while zoomed in only when
// it lies strictly inside the zoom window.
void DrawMarkCross(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                   const TComposition& mark);

void DrawTitle(platform::TCanvas& canvas, const TTriangleMapping& mapping, const std::string& title,
               platform::TColor paper);
void DrawCaption(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                 const std::string& caption, platform::TColor paper);

// The substances' names at the corners: A at the bottom-left, B at the apex, C at the
// bottom-right, kept on the control's paper.
void DrawCornerNames(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                     const std::string& nameA, const std::string& nameB, const std::string& nameC,
                     platform::TColor paper);

// The framed list of the areas with their colour swatches, right of the triangle.
void DrawLegend(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                std::span<const TTernaryArea> areas);

}  // namespace pd3c
