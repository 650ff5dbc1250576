// The paint of the ternary control: lay the triangle out, draw the static layers into one
// off-screen bitmap in their order, and copy it to the screen in one operation.

#include <array>

#include "diagram/Drawing.h"
#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Canvas.h"

namespace pd3c {

bool TPD3cDig::SideArea() const {
    // Unlike the binary control's, the values table does not claim the side area.
    return (legend_ && Areas() > 0) || coPhasesTable_;
}

TTriangleMapping TPD3cDig::MappingFor(const TTriangleRect& tri) const {
    TTriangleMapping mapping;
    mapping.Tri = tri;
    if (allowZoom_ && zoom_) {
        mapping.Window = zoomCorners_;
        mapping.View = ZoomViewOf(tri, zoomCorners_);
    }
    return mapping;
}

void TPD3cDig::DrawDiagram(platform::TBitmap& drawing, const TTriangleMapping& mapping) {
    platform::TCanvas& canvas = drawing.Canvas();
    const std::span<const TTernaryArea> areas(AreaList().data(), Areas());
    // The order is load-bearing: the fill floods regions bounded by the black curve pixels and
    // the triangle's outline; the grid, scales and texts go over the fill.
    if (DrawSplines()) {
        const std::size_t count = CurvePointCount();
        DrawCurves(canvas, mapping, {{curveA_.data(), count}, {curveB_.data(), count}});
    }
    if (DrawAreas()) {
        FillAreas(canvas, mapping, areas, zoomBands_);
    }
    // The isotherm computation recognises the areas by the colours the fill just put down.
    if (drawIsotherms_) {
        PaintIsotherms(drawing, mapping);
    }
    if (DrawTPoints() && !areas.empty()) {
        pd3c::DrawTPoints(canvas, mapping, areas);
    }
    DrawGridAndScales(canvas, mapping, {gridType_, gridSteps_, cScale_}, PaperColor());
    if (gridType_ != gtInnerParallel && MarkShown()) {
        DrawMarkCross(canvas, mapping, {markedPoint_.A, markedPoint_.B, markedPoint_.C});
    }
    DrawTitle(canvas, mapping, title_, PaperColor());
    DrawCaption(canvas, mapping, compCaption_, PaperColor());
    DrawCornerNames(canvas, mapping, substanceA_.Name(), substanceB_.Name(), substanceC_.Name(),
                    PaperColor());
    if (legend_ && !areas.empty()) {
        DrawLegend(canvas, mapping, areas);
    }
}

void TPD3cDig::Paint() {
    painted_ = false;
    const std::uint64_t paint = ++paints_;
    const TTriangleLayout layout = ComputeTriangleLayout(Width(), Height(), SideArea());
    sideWidth_ = layout.SideWidth;
    mapping_ = MappingFor(layout.Tri);
    // This paint's own copy: a paint in the middle of an isotherm computation lays the control
    // out anew.
    const TTriangleMapping mapping = mapping_;
    const TTriangleRect& tri = mapping.Tri;

    // One off-screen bitmap that starts black; the ring a border leaves shows as the frame.
    pd::TBltBitmap drawing;
    drawing.SetSize(Width(), Height());
    platform::TRect paper{0, 0, Width(), Height()};
    if (Border()) {
        paper = {1, 1, Width() - 1, Height() - 1};
    }
    platform::TCanvas& canvas = drawing.Canvas();
    canvas.Brush() = platform::TBrush{PaperColor(), platform::bsSolid};
    canvas.FillRect(paper);
    canvas.Pen() = platform::TPen{platform::clBlack, 2, platform::pmCopy};
    canvas.Brush().Color = platform::clWhite;
    if (tri.Width > MinDrawableTriangleWidth) {
        const std::array<platform::TPoint, 3> corners = {{{tri.Left + tri.Width / 2, tri.Top},
                                                          {tri.Left, tri.Bottom()},
                                                          {tri.Right(), tri.Bottom()}}};
        canvas.Polygon(corners);
        DrawDiagram(drawing, mapping);
    } else {
        canvas.TextOut(4, 4, "Необходимо увеличить окно...");
    }
    if (paints_ != paint) {
        // A paint ran while the isotherms were computed and the screen shows its newer picture
        // (the size or the settings may have changed meanwhile). One more paint shows the
        // finished isotherms with the settings as they are now.
        Invalidate();
        return;
    }

    // The finished picture reaches the screen in one copy, so it never flickers.
    Canvas().Draw(0, 0, drawing);
    DrawOverlays();
    painted_ = true;
}

}  // namespace pd3c
