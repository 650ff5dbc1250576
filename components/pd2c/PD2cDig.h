#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "diagram/Areas.h"
#include "diagram/Overlay.h"
#include "diagram/Substance.h"
#include "diagram/Units.h"
#include "pd2c/PD2C.h"
#include "pd2c/PD2cMapping.h"
#include "pd2c/PD2cTables.h"
#include "pd2c/PD2cTypes.h"
#include "platform/Control.h"

namespace platform {
class TPrinter;
}

namespace pd2c {

// What a picture of the diagram shows beyond the control's data and settings.
struct TRenderScene {
    platform::TColor Paper = platform::clWhite;
    // Leaves a one-pixel black ring round the paper, as the control's border on the screen.
    bool Border = false;
    // The points whose readout tables are drawn over the picture; none draws no table.
    std::optional<pd::TFullDataPoint> ValuesPoint;
    std::optional<pd::TFullDataPoint> CoPhasesPoint;
};

// A zoom window in the diagram's values: compositions C in the displayed unit, temperatures T
// in TUnits.
struct TZoomRange {
    TValueRange C;
    TValueRange T;
};

// The interactive binary diagram control: it paints the diagram (PD2cDigPaint) from its data
// and settings in the layers of PD2cLayers.h, converts its data between units and component
// orders, and follows the pointer.
//
// Compositions are percent of the current basis (the content of SubstanceB), temperatures are
// in TUnits; the marked and current points hold the composition in the displayed unit.
class TPD2cDig : public pd2c::TPD2c, public pd::TSubstanceOwner {
  public:
    TPD2cDig();
    ~TPD2cDig() override;

    // Published settings.
    bool AllowZoom() const { return allowZoom_; }
    void SetAllowZoom(bool value);
    std::int32_t CAxisStep() const { return cAxisStep_; }
    // Snaps to 2, 5 or 10.
    void SetCAxisStep(std::int32_t value);
    bool CoPhasesTable() const { return coPhasesTable_; }
    void SetCoPhasesTable(bool value);
    pd::TCUnits CUnits() const { return cUnits_; }
    // Converts every stored composition between mole and mass; ignored while zoomed in.
    void SetCUnits(pd::TCUnits value);
    bool CursorOnArea() const { return cursorOnArea_; }
    TDataOrientation DataOrientation() const { return dataOrientation_; }
    // Mirrors the data and exchanges the substances; ignored while zoomed in.
    void SetDataOrientation(TDataOrientation value);
    TGridType GridType() const { return gridType_; }
    void SetGridType(TGridType value);
    bool Legend() const { return legend_; }
    void SetLegend(bool value);
    // What holds after every call: 0 <= LowCLimit < HighCLimit <= 100. A value outside 0..100 is
    // clamped silently; one that would meet or pass the other limit is replaced, with a message,
    // by the other limit -+ 10, held within 0..100. NaN is ignored.
    double LowCLimit() const { return lowCLimit_; }
    void SetLowCLimit(double value);
    double HighCLimit() const { return highCLimit_; }
    void SetHighCLimit(double value);
    bool MarkMode() const { return markMode_; }
    void SetMarkMode(bool value);
    bool MouseGrid() const { return mouseGrid_; }
    void SetMouseGrid(bool value);
    pd::TSubstance& SubstanceA() { return substanceA_; }
    pd::TSubstance& SubstanceB() { return substanceB_; }
    const pd::TSubstance& SubstanceA() const { return substanceA_; }
    const pd::TSubstance& SubstanceB() const { return substanceB_; }
    std::int32_t TAxisStep() const { return tAxisStep_; }
    // Stores at least 10.
    void SetTAxisStep(std::int32_t value);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);
    bool ValuesTable() const { return valuesTable_; }
    void SetValuesTable(bool value);

    // Converts the marked point's temperature, then every stored temperature.
    void SetTUnits(pd::TTUnits value) override;

    platform::TNotifyEvent OnMarkPoint;
    platform::TNotifyEvent OnZoomIn;
    platform::TNotifyEvent OnZoomOut;

    pd::TFullDataPoint& CurrentPoint() { return currentPoint_; }
    pd::TFullDataPoint& MarkedPoint() { return markedPoint_; }
    const pd::TFullDataPoint& CurrentPoint() const { return currentPoint_; }
    const pd::TFullDataPoint& MarkedPoint() const { return markedPoint_; }

    // The layout and mappings of the last paint (the constructor's until the first one).
    const TPlotMapping& Mapping() const { return mapping_; }
    std::int32_t PlotLeft() const { return mapping_.Plot.Left; }
    std::int32_t PlotTop() const { return mapping_.Plot.Top; }
    std::int32_t PlotWidth() const { return mapping_.Plot.Width; }
    std::int32_t PlotHeight() const { return mapping_.Plot.Height; }
    std::int32_t SideWidth() const { return sideWidth_; }
    double FullLowC() const { return fullLowC_; }
    double FullHighC() const { return fullHighC_; }
    double CScale() const { return cScale_; }
    bool Painted() const { return painted_; }

    // What the pointer found: the area under it (index 0-15, -1 for none; it keeps the area the
    // pointer came from while it stands on a line), and whether it stands on a boundary between
    // two differently coloured areas. All of it is cleared when the pointer leaves the plot.
    int AreaUnderCursor() const { return areaUnderCursor_; }
    bool DivisionPoint() const { return divisionPoint_; }
    // "Division Point" while DivisionPoint() holds, empty otherwise.
    const std::string& DivisionText() const { return divisionText_; }

    // The pointer. Each handler does nothing, not even fire its event, before the first paint.
    // Moving over the plot fills CurrentPoint and redraws the guide lines and readout tables on
    // the screen without a repaint. A left-button drag zooms into the dragged rectangle, rounded
    // outwards to 10 percent and 100 degrees; a left click zooms out or removes the mark. The
    // right button shows a label with the area's name and, in mark mode, marks the point.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

    // Draws the whole picture for `mapping` on `canvas`, whose bitmap is the picture's size:
    // the paper, the plot's frame and the diagram's layers in their order, then the readout
    // tables the scene asks for. The screen, printing and pictures of any size all draw with it.
    void Render(platform::TCanvas& canvas, const TPlotMapping& mapping,
                const TRenderScene& scene) const;
    // The mapping of a picture `width` x `height` pixels, laid out as the screen would be at
    // that size.
    TPlotMapping MappingForSize(int width, int height) const;
    // What a picture away from the screen shows: the screen's paper and border, and the readout
    // tables of a shown mark only, never those of the pointer.
    TRenderScene PictureScene() const;

    // Prints the diagram on one page of `printer`: the picture laid out on a fixed page layout
    // (ComputePrintLayout), as on the screen but on white paper and with the readout tables
    // only for a shown mark, stretched across the printable width less 20 device pixels each
    // side, with a footer line. A failure of the printing service throws platform::EPrinter.
    // The screen's layout is never touched; the control repaints afterwards either way.
    void PrintDiagram(platform::TPrinter& printer);
    // The same on platform::Printer().
    void PrintDiagram();

    // Zooms into `window` as a left-button drag over the full view does: the limits narrow to
    // the window through their setters, the colours along its edges are sampled on the full view
    // (painted first if the screen is stale), the substances' names freeze and OnZoomIn fires.
    // Refuses (and answers false) what no drag can produce: zooming off, before the first paint
    // or while zoomed in; compositions that are not whole tens within 0..100 or reach 10 or more
    // past the current limits; temperatures outside the current limits that are not whole
    // hundreds unless they are the limits themselves; an empty window.
    bool ZoomTo(const TZoomRange& window);
    // Back to the full view, as a left click while zoomed in; nothing when not zoomed in.
    void ZoomOut();

  protected:
    void Paint() override;

    virtual void DoMarkPoint();
    virtual void DoZoomIn();
    virtual void DoZoomOut();

  private:
    // TSubstanceOwner
    bool NamesFrozen() const override { return Zoomed(); }
    void SubstanceRenamed() override { Invalidate(); }

    // The mappings of the current limits and full ranges for a plot at `plot`, without and with
    // the zoom window of the zoom state.
    TPlotMapping LimitsMapping(const TPlotRect& plot) const;
    TPlotMapping MappingFor(const TPlotRect& plot) const;
    // Draws the static layers of the picture for `mapping` in their order.
    void DrawDiagram(platform::TCanvas& canvas, const TPlotMapping& mapping,
                     platform::TColor paper) const;
    // The screen's paper and border, without the readout tables: they follow the pointer.
    TRenderScene ScreenScene() const;
    void DrawTables(platform::TCanvas& canvas, const TPlotMapping& mapping,
                    const TRenderScene& scene) const;
    bool SideArea() const;
    bool MarkShown() const { return markMode_ && markedPoint_.Visible; }
    // What the readout tables show: the mark while one is shown, else the point under the pointer.
    const pd::TFullDataPoint& TableSource() const;
    TReadoutTables Tables() const;
    // The readout overlays on the screen: the guide lines, then both tables.
    void DrawOverlays();
    void DrawValuesTableOnScreen();
    void DrawCoPhasesTableOnScreen();

    // Pointer tracking.
    void TrackInsidePlot(int x, int y);
    void LeavePlot();
    // Clears the readout after a change of units or order.
    void ForgetPointer();
    void IdentifyArea(platform::TColor pixel, int x, int y);
    pd::TAreaColorKey AreaColorKey() const;
    void FindCoexistingPhases(platform::TColor pixel, int x, int y);
    // The composition of pixel column x in the displayed unit.
    double DisplayedCompositionAt(int x) const;

    // Zoom.
    void StartDrag(int x, int y);
    void FollowDrag(int x, int y);
    // Zooms in when the drag has extent in both directions; answers whether it did.
    bool EndDrag();
    // The window a drag from the band's anchor to its end zooms into.
    TZoomRange DraggedWindow() const;
    void ZoomIn(const TZoomRange& window);
    void DrawBand();
    void FindZoomBands(const TPlotMapping& fullView);

    // Marks.
    void ShowLabel(int x, int y);
    void TakeMark();
    void RemoveMark();

    bool allowZoom_ = true;
    std::int32_t cAxisStep_ = 2;
    bool coPhasesTable_ = true;
    pd::TCUnits cUnits_ = pd::cuMolPercents;
    bool cursorOnArea_ = false;
    TDataOrientation dataOrientation_ = doDirect;
    TGridType gridType_ = gtOutsideScale;
    bool legend_ = true;
    double lowCLimit_ = 0;
    double highCLimit_ = 100;
    bool markMode_ = false;
    bool mouseGrid_ = false;
    pd::TSubstance substanceA_;
    pd::TSubstance substanceB_;
    std::int32_t tAxisStep_ = 100;
    std::string title_;
    bool valuesTable_ = true;

    pd::TFullDataPoint currentPoint_;
    pd::TFullDataPoint markedPoint_;

    TPlotMapping mapping_{.Plot = {0, 0, 260, 220}};
    std::int32_t sideWidth_;
    double fullLowC_ = 0;
    double fullHighC_ = 100;
    double cScale_ = 100;
    // The limits zooming in chose; the zoom window of a paint is computed from them.
    TValueRange zoomC_;
    TValueRange zoomT_;
    TZoomBands zoomBands_;
    bool painted_ = false;

    // Pointer tracking.
    int areaUnderCursor_ = -1;
    bool divisionPoint_ = false;
    std::string divisionText_;
    pd::TGuideOverlay guides_;
    bool coPhasesShown_ = false;
    pd::TAreaLabel label_;

    // The zoom rectangle being dragged.
    bool bandActive_ = false;
    platform::TPoint bandAnchor_;
    platform::TPoint bandEnd_;
    platform::TPoint bandCorner1_;  // as last drawn, for the inverting erase
    platform::TPoint bandCorner2_;
};

}  // namespace pd2c
