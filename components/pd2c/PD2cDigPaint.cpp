// The paint of the binary control: lay the plot out, draw the static layers into one off-screen
// bitmap in their order, and copy it to the screen in one operation.

#include "diagram/Drawing.h"
#include "pd2c/PD2cDig.h"
#include "pd2c/PD2cLayers.h"
#include "platform/Canvas.h"

namespace pd2c {

bool TPD2cDig::SideArea() const {
    return (legend_ && Areas() > 0) || valuesTable_ || coPhasesTable_;
}

TPlotMapping TPD2cDig::LimitsMapping(const TPlotRect& plot) const {
    TPlotMapping mapping;
    mapping.Plot = plot;
    mapping.C = {lowCLimit_, highCLimit_};
    mapping.T = {LowTLimit(), HighTLimit()};
    mapping.FullC = {fullLowC_, fullHighC_};
    mapping.FullT = {FullLowT(), FullHighT()};
    return mapping;
}

TPlotMapping TPD2cDig::MappingFor(const TPlotRect& plot) const {
    TPlotMapping mapping = LimitsMapping(plot);
    if (allowZoom_ && Zoomed()) {
        mapping.Zoom = ZoomWindowOf(mapping, zoomC_, zoomT_);
    }
    return mapping;
}

void TPD2cDig::DrawDiagram(platform::TCanvas& canvas, const TPlotMapping& mapping,
                           platform::TColor paper) const {
    const std::span<const TPhaseArea> areas(AreaList().data(), Areas());
    // The order is load-bearing: the fill floods regions bounded by the black curve pixels, and
    // the axes, texts and legend go over the fill.
    if (DrawSplines()) {
        const std::size_t count = CurvePointCount();
        DrawCurves(canvas, mapping, {{curveX_.data(), count}, {curveY_.data(), count}});
    }
    if (DrawAreas()) {
        FillAreas(canvas, mapping, areas, zoomBands_);
    }
    DrawAxes(canvas, mapping, {cAxisStep_, tAxisStep_, gridType_, cScale_}, paper);
    if (markMode_ && markedPoint_.Visible) {
        // The marked point holds its composition in the displayed unit.
        const double c = cScale_ != 100 ? markedPoint_.A * 100 : markedPoint_.A;
        // Zoomed in, a mark outside the window would be drawn over the margins.
        const bool inView =
            !mapping.Zoom || (mapping.C.Low <= c && c <= mapping.C.High &&
                              mapping.T.Low <= markedPoint_.T && markedPoint_.T <= mapping.T.High);
        if (inView) {
            DrawMarkCross(canvas, mapping, c, markedPoint_.T);
        }
    }
    DrawTitle(canvas, mapping, title_, paper);
    DrawCCaption(canvas, mapping, cUnits_, substanceB_.Name(), paper);
    if (legend_ && !areas.empty()) {
        DrawLegend(canvas, mapping, areas);
    }
}

TPlotMapping TPD2cDig::MappingForSize(int width, int height) const {
    return MappingFor(ComputeLayout(width, height, SideArea()).Plot);
}

TRenderScene TPD2cDig::ScreenScene() const {
    TRenderScene scene;
    scene.Paper = PaperColor();
    scene.Border = Border();
    return scene;
}

TRenderScene TPD2cDig::PictureScene() const {
    TRenderScene scene = ScreenScene();
    if (MarkShown()) {
        if (valuesTable_) {
            scene.ValuesPoint = markedPoint_;
        }
        if (coPhasesTable_ && markedPoint_.CoPhases == 2) {
            scene.CoPhasesPoint = markedPoint_;
        }
    }
    return scene;
}

void TPD2cDig::Render(platform::TCanvas& canvas, const TPlotMapping& mapping,
                      const TRenderScene& scene) const {
    pd::StartPicture(canvas, scene.Paper, scene.Border);

    const TPlotRect& plot = mapping.Plot;
    if (plot.Width <= MinDrawablePlotWidth) {
        canvas.TextOut(4, 4, "Слишком маленький размер окна..");
        return;
    }
    DrawPlotFrame(canvas, plot);
    DrawDiagram(canvas, mapping, scene.Paper);
    DrawTables(canvas, mapping, scene);
}

void TPD2cDig::DrawTables(platform::TCanvas& canvas, const TPlotMapping& mapping,
                          const TRenderScene& scene) const {
    if (scene.ValuesPoint) {
        DrawValuesTable(canvas, mapping, Tables(), *scene.ValuesPoint);
    }
    if (scene.CoPhasesPoint) {
        DrawCoPhasesTable(canvas, mapping, Tables(), *scene.CoPhasesPoint);
    }
}

void TPD2cDig::Paint() {
    painted_ = false;
    const TPlotLayout layout = ComputeLayout(Width(), Height(), SideArea());
    sideWidth_ = layout.SideWidth;
    mapping_ = MappingFor(layout.Plot);
    UpdateFieldMaps();
    if (markStale_ && MarkShown()) {
        RereadMark();
    }
    markStale_ = false;
    // After a zoom, a change of units or order or new data the pointer stands over other values:
    // the tables drawn below show them, not the old ones.
    if (pointer_ && mapping_.Plot.Contains(pointer_->X, pointer_->Y)) {
        cursorOnArea_ = true;
        TakeReadout(pointer_->X, pointer_->Y);
    }

    // The picture is built in one off-screen bitmap; the readout overlays follow the pointer
    // between paints, so they go straight on the screen after it.
    pd::TBltBitmap drawing;
    drawing.SetLogicalSize(Width(), Height(), DeviceScale());
    Render(drawing.Canvas(), mapping_, ScreenScene());

    // The finished picture reaches the screen in one copy, so it never flickers.
    Canvas().Draw(0, 0, drawing);
    DrawOverlays();
    painted_ = true;
}

const pd::TFullDataPoint& TPD2cDig::TableSource() const {
    return MarkShown() ? markedPoint_ : currentPoint_;
}

TReadoutTables TPD2cDig::Tables() const {
    return {AreaList(), Areas(), legend_, substanceB_.Name(), cScale_, TUnits()};
}

void TPD2cDig::DrawOverlays() {
    // The fresh picture erased the guides; drawing them once restores them, so that the next
    // inverting draw erases them again.
    guides_.Restore(Canvas());
    if (coPhasesTable_) {
        DrawCoPhasesTableOnScreen();
    }
    if (valuesTable_) {
        DrawValuesTableOnScreen();
    }
}

void TPD2cDig::DrawValuesTableOnScreen() {
    if (MarkShown() || cursorOnArea_) {
        DrawValuesTable(Canvas(), mapping_, Tables(), TableSource());
    }
}

void TPD2cDig::DrawCoPhasesTableOnScreen() {
    const bool applies = (!divisionPoint_ && !MarkShown() && currentPoint_.CoPhases == 2) ||
                         (MarkShown() && markedPoint_.CoPhases == 2);
    if (applies) {
        DrawCoPhasesTable(Canvas(), mapping_, Tables(), TableSource());
        coPhasesShown_ = true;
    } else if (coPhasesShown_) {
        EraseCoPhasesTable(Canvas(), mapping_, Tables(), PaperColor(), Width());
        coPhasesShown_ = false;
    }
}

}  // namespace pd2c
