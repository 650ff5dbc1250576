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

void TPD3cDig::DrawDiagram(platform::TBitmap& drawing, const TTriangleMapping& mapping,
                           const TRenderScene& scene) const {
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
    // The isotherm computation starts from this picture: it recognises the areas by the colours
    // the fill just put down.
    if (scene.OnFilled) {
        scene.OnFilled(drawing, mapping);
    }
    if (drawIsotherms_) {
        DrawIsothermChains(canvas, mapping);
    }
    if (DrawTPoints() && !areas.empty()) {
        pd3c::DrawTPoints(canvas, mapping, areas);
    }
    DrawGridAndScales(canvas, mapping, {gridType_, gridSteps_, cScale_}, scene.Paper);
    if (gridType_ != gtInnerParallel && MarkShown()) {
        DrawMarkCross(canvas, mapping, MarkOrigin().Percent);
    }
    DrawTitle(canvas, mapping, title_, scene.Paper);
    DrawCaption(canvas, mapping, compCaption_, scene.Paper);
    DrawCornerNames(canvas, mapping, substanceA_.Name(), substanceB_.Name(), substanceC_.Name(),
                    scene.Paper);
    if (legend_ && !areas.empty()) {
        DrawLegend(canvas, mapping, areas);
    }
}

TTriangleMapping TPD3cDig::MappingForSize(int width, int height) const {
    return MappingFor(ComputeTriangleLayout(width, height, SideArea()).Tri);
}

TRenderScene TPD3cDig::PictureScene() const {
    TRenderScene scene;
    scene.Paper = PaperColor();
    scene.Border = Border();
    if (valuesTable_ && MarkShown()) {
        scene.Values =
            TValuesReading{{markedPoint_.A, markedPoint_.B, markedPoint_.C}, markedPoint_.T};
    }
    // Neither drawn nor cleared while zoomed in.
    scene.CoPhasesTable = coPhasesTable_ && !zoom_;
    if (coPhases_ == 2 && hotArea_ >= 0) {
        scene.CoPhasesArea = AreaList()[static_cast<std::size_t>(hotArea_)].Name;
    }
    return scene;
}

void TPD3cDig::Render(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                      const TRenderScene& scene) const {
    pd::StartPicture(canvas, scene.Paper, scene.Border);
    const TTriangleRect& tri = mapping.Tri;
    if (tri.Width <= MinDrawableTriangleWidth) {
        canvas.TextOut(4, 4, "Необходимо увеличить окно...");
        return;
    }
    const std::array<platform::TPoint, 3> corners = {{{tri.Left + tri.Width / 2, tri.Top},
                                                      {tri.Left, tri.Bottom()},
                                                      {tri.Right(), tri.Bottom()}}};
    canvas.Polygon(corners);
    DrawDiagram(canvas.Target(), mapping, scene);
    DrawTables(canvas, mapping, scene);
}

void TPD3cDig::DrawTables(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                          const TRenderScene& scene) const {
    if (scene.CoPhasesTable) {
        if (scene.CoPhasesArea) {
            DrawCoPhasesTable(canvas, mapping, Tables(), *scene.CoPhasesArea);
        } else {
            EraseCoPhasesTable(canvas, mapping, Tables(), scene.Paper,
                               canvas.Target().LogicalWidth());
        }
    }
    if (scene.Values) {
        DrawValuesTable(canvas, mapping, Tables(), *scene.Values);
    }
}

void TPD3cDig::Paint() {
    painted_ = false;
    const TTriangleLayout layout = ComputeTriangleLayout(Width(), Height(), SideArea());
    if (bandActive_ && layout.Tri != mapping_.Tri) {
        // The anchor's pixel names other compositions in the new layout, or lies off the
        // triangle; the selection goes with the old picture.
        bandActive_ = false;
        bandDrawn_ = false;
    }
    sideWidth_ = layout.SideWidth;
    mapping_ = MappingFor(layout.Tri);
    const TTriangleMapping mapping = mapping_;

    // One off-screen bitmap; the readout overlays follow the pointer between paints, so they go
    // straight on the screen after it.
    pd::TBltBitmap drawing;
    drawing.SetLogicalSize(Width(), Height(), DeviceScale());
    TRenderScene scene;
    scene.Paper = PaperColor();
    scene.Border = Border();
    // Only the screen's paint starts a stale computation: its division probes read this screen.
    bool mapped = false;
    scene.OnFilled = [this, &mapped](const platform::TBitmap& filled,
                                     const TTriangleMapping& filledMapping) {
        fieldMap_ = filled;
        mapped = true;
        if (drawIsotherms_ && Areas() > 0 && !isotherms_.Calculated()) {
            RefreshIsotherms(filled, filledMapping);
        }
    };
    if (DeviceScale() != 1.0) {
        // The readouts and the isotherm computation work in logical pixels: they take their
        // field map from a picture of logical size, the same picture scale 1 paints, so that
        // what the pointer reads does not depend on the screen's scale.
        pd::TBltBitmap logical;
        logical.SetSize(Width(), Height());
        Render(logical.Canvas(), mapping, scene);
        scene.OnFilled = nullptr;
    }
    Render(drawing.Canvas(), mapping, scene);
    if (!mapped) {
        // Too small a window draws no diagram; the map of a larger one would read wrongly here.
        fieldMap_ = platform::TBitmap();
    }
    // The finished picture reaches the screen in one copy, so it never flickers.
    Canvas().Draw(0, 0, drawing);
    // The pointer has not moved, but what lies under it may have: another zoom, unit, order,
    // method or data.
    ReadPointerAgain();
    DrawOverlays();
    painted_ = true;
}

}  // namespace pd3c
