#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "diagram/Gesture.h"
#include "diagram/Overlay.h"
#include "diagram/Substance.h"
#include "diagram/Units.h"
#include "pd2c/PD2C.h"
#include "pd2c/PD2cFieldMap.h"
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
    // What holds after every call: 0 <= LowCLimit < HighCLimit <= 100, and while zoomed in
    // FullLowC <= LowCLimit < HighCLimit <= FullHighC. A value outside 0..100 (outside the full
    // view while zoomed in) is clamped silently; one that would meet or pass the other limit is
    // replaced, with a message, by the other limit -+ 10, held within the same bounds. NaN is
    // ignored.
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
    // Copy the name (through SetName, so BaseName follows unless zoomed in), element, atoms and
    // molar mass of `value`; the substance stays the control's, and the control repaints.
    void SetSubstanceA(const pd::TSubstance& value);
    void SetSubstanceB(const pd::TSubstance& value);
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

    // What the pointer found: the field under it (index 0-15, -1 for none), and whether it
    // stands on a boundary between two fields; there it is in no field, and the phase name of
    // CurrentPoint names the fields the boundary separates ("A | B"). All of it is cleared when
    // the pointer leaves the plot.
    int AreaUnderCursor() const { return areaUnderCursor_; }
    bool DivisionPoint() const { return divisionPoint_; }
    // "Division Point" while DivisionPoint() holds, empty otherwise.
    const std::string& DivisionText() const { return divisionText_; }

    // The readout at composition c (percent of the current basis) and temperature t, as the
    // pointer takes it at the pixel there: the field from a map of the fields alone (the last
    // paint's), the composition, the temperature and the coexisting phases from the data, so that
    // it is the same at any size, zoomed in or not, on a grid line or beside one. The coexisting
    // phases are where the temperature line crosses the nearest boundary curves on either side (the
    // pure component where none lies on a side), with shares by the lever rule, each named by the
    // area's own phase names, else by the single-phase field across that boundary, else the pure
    // component's name at the plot's edge; empty when none tells.
    pd::TFullDataPoint ReadoutAt(double c, double t) const;

    // The pointer. Each handler does nothing, not even fire its event, before the first paint.
    // Moving over the plot fills CurrentPoint and redraws the guide lines and readout tables on
    // the screen without a repaint; a paint takes the readout afresh where the pointer stands.
    // A left-button drag zooms into the dragged rectangle, rounded outwards to 10 percent and
    // 100 degrees; a left click zooms out or removes the mark. A press is a click until the
    // pointer moves DragDistance() from where it went down. The right button shows a label with
    // the area's name (the fields' names on a boundary) and, in mark mode, marks the point on
    // its release, unless the pointer moved the drag distance meanwhile.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // Escape cancels a zoom drag and zooms out.
    void KeyDown(platform::TKey key, platform::TShiftState shift) override;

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
    // hundreds unless they are the limits themselves; an empty window. The window's compositions
    // are held within the full view, as its temperatures are.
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
    // Clears the readout after a change of units or order; the next paint takes it afresh, and
    // the mark's too.
    void ForgetPointer();
    // Reads the mark's field and coexisting phases again at its values.
    void RereadMark();
    pd::TAreaColorKey AreaColorKey() const;
    // Takes the readout of the pointer at pixel (x, y) of the plot into CurrentPoint.
    void TakeReadout(int x, int y);
    // The readout at diagram values (c, t), percent, with the field of pixel (x, y).
    struct TReading {
        pd::TFullDataPoint Point;
        int Area = -1;
        bool Division = false;
    };
    TReading Read(double c, double t, int x, int y) const;
    // The name of the phase on side `side` (-1 left, 1 right) of a two-phase field, whose
    // boundary on that side the temperature line t crosses at `crossing`, if anywhere.
    std::string SidePhaseName(int area, int side, std::optional<double> crossing, double t) const;
    // Brings the field maps and the boundary geometry up to the data and mapping of the paint.
    void UpdateFieldMaps();

    // Zoom.
    void StartDrag(int x, int y);
    void FollowDrag(int x, int y);
    // Zooms in when the drag has extent in both directions; answers whether it did.
    bool EndDrag();
    // The window a drag from the band's anchor to its end zooms into.
    TZoomRange DraggedWindow() const;
    void ZoomIn(const TZoomRange& window);
    // Takes the zoom rectangle off the screen and forgets it; the press goes on.
    void CancelDrag();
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
    // Where the pointer stands over the plot, for readouts taken afresh by a paint.
    std::optional<platform::TPoint> pointer_;
    // The mark's phases were read in other units or another order.
    bool markStale_ = false;
    // The fields of the screen's mapping and, while zoomed in, of the full view (for the fields
    // across a boundary outside the zoom window); the boundaries in diagram values.
    TFieldMap fieldMap_;
    TFieldMap fullFieldMap_;
    std::vector<TBoundarySegment> boundaries_;
    pd::TPressGesture leftPress_;
    pd::TPressGesture rightPress_;

    // The zoom rectangle being dragged.
    bool bandActive_ = false;
    platform::TPoint bandAnchor_;
    platform::TPoint bandEnd_;
    platform::TPoint bandCorner1_;  // as last drawn, for the inverting erase
    platform::TPoint bandCorner2_;
};

}  // namespace pd2c
