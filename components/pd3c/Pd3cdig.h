#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "diagram/Gesture.h"
#include "diagram/Overlay.h"
#include "diagram/Substance.h"
#include "diagram/Units.h"
#include "pd3c/Pd3c.h"
#include "pd3c/Pd3cIsothermGrid.h"
#include "pd3c/Pd3cIsotherms.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTables.h"
#include "pd3c/Pd3cTemperature.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Control.h"

namespace pd3c {

class TPD3cDig;
class TIsothermJob;
class TIsothermPictureCache;

// The isotherm settings of a ternary control: how the temperature field is sampled, how the
// isotherms' point chains are cleaned, and how they are drawn and labelled. Every writer
// normalises its value, stores it, marks the computed isotherms stale when the setting changes
// them (Calculated false), and asks the control in Diagram to repaint. A writer whose raw value
// equals the stored one does nothing; one that differs but normalises to it still marks and
// repaints.
//
// The control keeps the grid temperatures of its last computation. Only the grid step (and the
// method, the data and the units, which the control watches) asks for them anew; the error,
// the cleaning and a change between dots and lines only make the isotherms again from the kept
// grid at the next paint, and the colour, the width, the labels, the step between drawn levels
// and a change between polylines and curves only repaint.
class TIsotherm {
  public:
    TIsotherm() = default;

    // The control to repaint; not owned. The control sets it.
    TPD3cDig* Diagram() const { return diagram_; }
    void SetDiagram(TPD3cDig* diagram) { diagram_ = diagram; }

    // True while the control's isotherm point lists match the settings and the data, or are
    // being computed for them. Clearing it gives up a running computation of the control.
    bool Calculated() const { return calculated_; }
    void SetCalculated(bool value);
    // The 50-degree levels of the last computation, in display temperature units.
    std::int32_t LowLevel() const { return lowLevel_; }
    std::int32_t HighLevel() const { return highLevel_; }
    std::int32_t LevelCount() const { return levelCount_; }
    void SetLevels(std::int32_t low, std::int32_t high, std::int32_t count);

    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor value);
    // Degrees: a sample belongs to a level within this distance of it; 1..10.
    std::uint8_t Error() const { return error_; }
    void SetError(std::uint8_t value);
    TIsothermType GraphType() const { return graphType_; }
    void SetGraphType(TIsothermType value);
    TIsothermMethod Method() const { return method_; }
    void SetMethod(TIsothermMethod value);
    // Percent of composition between samples: 0.25..3.0 in steps of 0.25.
    float MethodStep() const { return methodStep_; }
    void SetMethodStep(float value);
    bool Signed() const { return signed_; }
    void SetSigned(bool value);
    // A label at every SignStep-th point of a chain: 5..50 in steps of 5.
    std::uint8_t SignStep() const { return signStep_; }
    void SetSignStep(std::uint8_t value);
    bool Simplified() const { return simplified_; }
    void SetSimplified(bool value);
    // 1..3 thinning passes.
    std::uint8_t SimplifiedTimes() const { return simplifiedTimes_; }
    void SetSimplifiedTimes(std::uint8_t value);
    bool Smoothed() const { return smoothed_; }
    void SetSmoothed(bool value);
    // 1..5 smoothing passes.
    std::uint8_t SmoothedTimes() const { return smoothedTimes_; }
    void SetSmoothedTimes(std::uint8_t value);
    // Degrees between drawn isotherms: 50..250 in steps of 50.
    std::int32_t Step() const { return step_; }
    void SetStep(std::int32_t value);
    std::uint8_t Width() const { return width_; }
    void SetWidth(std::uint8_t value);

  private:
    // What a changed setting makes stale: nothing, the isotherms made of the grid, or the grid
    // temperatures too.
    enum TStale : std::uint8_t { stNothing, stChains, stGrid };
    // Stores an already normalised value, then marks stale and repaints.
    template <class T>
    void Apply(T& field, T normalised, TStale stale);

    // The control clears Calculated for isotherms made again from its kept grid.
    friend class TPD3cDig;

    TPD3cDig* diagram_ = nullptr;
    bool calculated_ = false;
    std::int32_t lowLevel_ = 0;
    std::int32_t highLevel_ = 0;
    std::int32_t levelCount_ = 0;
    platform::TColor color_ = platform::clOlive;
    std::uint8_t error_ = 2;
    TIsothermType graphType_ = itPoints;
    TIsothermMethod method_ = imCornerConsecutive;
    float methodStep_ = 1.0f;
    bool signed_ = true;
    std::uint8_t signStep_ = 10;
    bool simplified_ = false;
    std::uint8_t simplifiedTimes_ = 1;
    bool smoothed_ = true;
    std::uint8_t smoothedTimes_ = 3;
    std::int32_t step_ = 100;
    std::uint8_t width_ = 2;
};

// What a picture of the diagram shows beyond the control's data and settings.
struct TRenderScene {
    platform::TColor Paper = platform::clWhite;
    // Leaves a one-pixel black ring round the paper, as the control's border on the screen.
    bool Border = false;
    // The values table's reading; none draws no table.
    std::optional<TValuesReading> Values;
    // The coexisting-phases table: with CoPhasesTable on, drawn for the area named, or its place
    // cleared when no area is named.
    bool CoPhasesTable = false;
    std::optional<std::string> CoPhasesArea;
    // Hears of the picture as far as the area fill, the one an isotherm computation scans: the
    // triangle, the boundaries and the fill, before anything is drawn over them.
    std::function<void(const platform::TBitmap&, const TTriangleMapping&)> OnFilled;
};

// The interactive ternary diagram control: it paints the diagram (Pd3cdigPaint) from its data
// and settings in the layers of Pd3cLayers.h. Every writer of an enumeration, the isotherm
// settings' included, ignores a value beyond the enumeration's names. Compositions are stored in
// percent of the current basis; temperatures in degrees Celsius, converted only for display.
// CurrentPoint and MarkedPoint are the exception: they read in the shown units, as the binary
// control's do.
class TPD3cDig : public TPD3c, public pd::TSubstanceOwner {
  public:
    TPD3cDig();
    ~TPD3cDig() override;

    // Published settings.
    bool AllowZoom() const { return allowZoom_; }
    // Refused with a message while zoomed in. Switching it off gives up a selection being
    // dragged; it repaints only to take a drawn selection off the screen.
    void SetAllowZoom(bool value);
    TTCalcMethod TCalcMethod() const { return tCalcMethod_; }
    void SetTCalcMethod(TTCalcMethod value);
    std::uint8_t CoPhases() const { return coPhases_; }
    bool CoPhasesTable() const { return coPhasesTable_; }
    void SetCoPhasesTable(bool value);
    pd::TCUnits CUnits() const { return cUnits_; }
    // Sets the display scale and caption; a change between the mole and the mass basis converts
    // every stored composition with the substances' molar masses (computed isotherms included:
    // they stay valid). While zoomed in the corners are renamed in the new scale.
    void SetCUnits(pd::TCUnits value);
    bool CursorOnArea() const { return cursorOnArea_; }
    TDataOrientation DataOrientation() const { return dataOrientation_; }
    // Moves every stored composition, and the substances' names and molar masses, to the
    // corners the new order gives them. Ignored while zoomed in.
    void SetDataOrientation(TDataOrientation value);
    // Lets tests put the control into a zoomed state without the zoom gesture.
    bool DrawIsotherms() const { return drawIsotherms_; }
    void SetDrawIsotherms(bool value);
    TIsotherm& Isotherms() { return isotherms_; }
    const TIsotherm& Isotherms() const { return isotherms_; }
    // Takes over the settings; the control keeps its own instance and stays its Diagram, and
    // keeps its own computation state (its lists go stale when the new settings compute other
    // points).
    void SetIsotherms(const TIsotherm& value);
    // Intervals along each side of the grid and scales: 2..10.
    std::uint8_t GridSteps() const { return gridSteps_; }
    void SetGridSteps(std::uint8_t value);
    TGridType GridType() const { return gridType_; }
    void SetGridType(TGridType value);
    // The highlighted isotherm's temperature, whole tens of degrees (toward zero).
    std::int32_t HotIsotherm() const { return hotIsotherm_; }
    void SetHotIsotherm(std::int32_t value);
    platform::TColor HotIsothermColor() const { return hotIsothermColor_; }
    void SetHotIsothermColor(platform::TColor value);
    bool Legend() const { return legend_; }
    void SetLegend(bool value);
    bool MarkMode() const { return markMode_; }
    // Switching it off hides the mark.
    void SetMarkMode(bool value);
    bool MouseGrid() const { return mouseGrid_; }
    // The guide lines appear with the next pointer movement; no repaint.
    void SetMouseGrid(bool value);
    pd::TSubstance& SubstanceA() { return substanceA_; }
    pd::TSubstance& SubstanceB() { return substanceB_; }
    pd::TSubstance& SubstanceC() { return substanceC_; }
    const pd::TSubstance& SubstanceA() const { return substanceA_; }
    const pd::TSubstance& SubstanceB() const { return substanceB_; }
    const pd::TSubstance& SubstanceC() const { return substanceC_; }
    // Take over the given substance's values and repaint; the control keeps its own instance and
    // stays its owner.
    void SetSubstanceA(const pd::TSubstance& value);
    void SetSubstanceB(const pd::TSubstance& value);
    void SetSubstanceC(const pd::TSubstance& value);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);
    pd::TTUnits TUnits() const { return tUnits_; }
    // Temperatures stay in Celsius; the unit applies when they are shown, and to the points.
    void SetTUnits(pd::TTUnits value);
    bool ValuesTable() const { return valuesTable_; }
    void SetValuesTable(bool value);
    bool Zoom() const { return zoom_; }
    // Zooms into `window` as a left-button drag over the full view does: the colours along the
    // window's edges are read on the full view (painted first if the screen is stale), the
    // corners are named after their compositions with the base names kept, OnZoomIn fires and
    // the isotherms are drawn enlarged with the rest. Refuses (and answers false) what no drag can
    // produce: zooming off, before the first paint or while zoomed in; a window whose corners
    // are not the upright sub-triangle of minima of whole tens of percent, each from 0 to
    // below 100 and summing below 100.
    bool ZoomTo(const TZoomCorners& window);
    // Back to the full view, as a left click while zoomed in; nothing when not zoomed in.
    void ZoomOut();

    platform::TNotifyEvent OnIsothermCalcStep;
    platform::TNotifyEvent OnMarkPoint;
    platform::TNotifyEvent OnZoomIn;
    platform::TNotifyEvent OnZoomOut;

    pd::TFullDataPoint& CurrentPoint() { return currentPoint_; }
    pd::TFullDataPoint& MarkedPoint() { return markedPoint_; }
    const pd::TFullDataPoint& CurrentPoint() const { return currentPoint_; }
    const pd::TFullDataPoint& MarkedPoint() const { return markedPoint_; }

    // The caption of the composition unit under the triangle.
    const std::string& CompCaption() const { return compCaption_; }

    // The layout and mappings of the last paint (the constructor's until the first one).
    const TTriangleMapping& Mapping() const { return mapping_; }
    std::int32_t TriLeft() const { return mapping_.Tri.Left; }
    std::int32_t TriTop() const { return mapping_.Tri.Top; }
    std::int32_t TriWidth() const { return mapping_.Tri.Width; }
    std::int32_t TriHeight() const { return mapping_.Tri.Height; }
    std::int32_t SideWidth() const { return sideWidth_; }
    // x of the triangle's sides at pixel height y, in the layout of the last paint.
    double LeftEdgeX(double y) const { return mapping_.LeftEdgeX(y); }
    double RightEdgeX(double y) const { return mapping_.RightEdgeX(y); }
    bool Painted() const { return painted_; }
    // Index (0-15) of the area under the pointer, -1 for none.
    int HotArea() const { return hotArea_; }

    // The temperature in degrees Celsius at (a, b) percent inside area k, from the area's
    // temperature points: by the altitude method (0 where it has no estimate), by the quadratic
    // surface fitted to them (nullopt where the area has no meaningful surface: fewer than six
    // or more than ten points, or a singular fit), or linearly over their Delaunay
    // triangulation (nullopt where the area has no points; Pd3cTemperature.h tells the rule
    // beyond the points' hull).
    double AltitudeTemperature(int k, double a, double b);
    std::optional<double> PolynomialTemperature(int k, double a, double b);
    std::optional<double> TriangulatedTemperature(int k, double a, double b);
    // The area (0..Areas() - 1) whose colour the pixel (x, y) of colour c shows, or -1. A colour
    // that is no area's (black, an isotherm's) is looked up along the pixel's diagonals on the
    // screen; where two area colours meet there, the pixel is a division point, which has no
    // area.
    int AreaAtPixel(int x, int y, platform::TColor c);
    // The readout at (a, b) percent of the current basis, as the pointer takes it at the pixel
    // there in the current view, so that it is the same at any size and order, zoomed in or not:
    // the contents in the shown units; the field from the last paint's field map, on a boundary
    // line the fields beside it joined by " | "; two coexisting phases over a two-phase field;
    // the temperature in the shown unit from the field's model, on a boundary line the mean of
    // those of the fields beside it, NoTemperature where none gives one. Before the first paint
    // and outside the view (the zoom window) only the contents. The pointer's readouts stay.
    pd::TFullDataPoint ReadoutAt(double a, double b);
    bool DivisionPoint() const { return divisionPoint_; }
    // "Division Point" while DivisionPoint(), else empty.
    const std::string& DivisionText() const { return divisionText_; }
    // The isotherm chains of the last computation, or of the running one as far as they have
    // grown: ordinary level j at index j, the hot isotherm at index Isotherms().LevelCount().
    // Dots fill each chain's Points, the polyline and spline types its contour Lines. Valid
    // while Isotherms().Calculated().
    std::span<const TIsothermChain> IsothermPoints() const;
    // The grid temperatures the chains are made of, while they still belong to the data, the
    // method, the grid step and the units; nullptr otherwise.
    const TIsothermGrid* IsothermGrid() const;
    // The scan row (1-based) the running isotherm computation does next and the rows it has,
    // so that a host can show its progress from OnIsothermCalcStep; both 0 while none runs.
    int IsothermCalcRow() const;
    int IsothermCalcRows() const;

    // ---- Driving the isotherm computation ----
    //
    // A paint never computes isotherms. One that finds them stale and switched on starts a
    // computation from the picture it has just drawn and raises OnIsothermCalcStep for row 1;
    // every paint draws the chains as far as they have grown. The host then calls
    // AdvanceIsotherms while IsothermJobPending, from its event loop (a zero-interval timer),
    // and repaints as it likes. A change of a setting or of the data that the isotherms come
    // from gives the computation up at the next call; the next paint starts a fresh one.

    // A computation exists, running or given up and not yet dropped.
    bool IsothermJobPending() const { return isothermJob_ != nullptr; }
    // Computes one row, then raises OnIsothermCalcStep for the next, or, after the last row,
    // keeps the finished chains and marks the control for painting. Drops a computation that
    // has gone stale instead. Does nothing while none is pending.
    void AdvanceIsotherms();
    // For headless callers (printing, picture export, tests): paints when marked, runs the
    // computation that paint started (or one already running) to its end, and paints the
    // finished isotherms. A setting changed from OnIsothermCalcStep in the middle gives the
    // computation up; the last paint then starts a new one, which another call finishes.
    void FinishIsotherms();

    // ---- The pointer: readouts, guide lines, marks and zoom (Pd3cdigPointer, Pd3cdigZoom) ----

    // Each handler does nothing, not even fire its event, before the first paint has finished.
    // Moving over the triangle fills CurrentPoint (contents and the temperature of the area under
    // the pointer in the shown units, as MarkedPoint) and redraws the guide lines and the readout
    // tables on the screen without a repaint. The area comes from a map of the fields alone,
    // taken with each paint (the triangle, the boundaries and the fill: no grid, texts, marks,
    // isotherms or overlays), so a reading over any of those is the one beside it; the
    // temperature comes from the area's own model at the contents, and on a boundary line from
    // those of the fields beside it. Where there is none (white paper, a method without a value
    // there) CurrentPoint().T is NoTemperature and the values table reads "T: —". Every paint reads
    // the pointer's last position again, so the readouts are fresh after a zoom or a change of unit
    // or order.
    //
    // A press and release of a button that moves less than DragDistance() is a click. A
    // left-button drag inside the triangle selects an upright sub-triangle and zooms into it,
    // snapped to 10 percent; a left click zooms out or removes the mark. The right button shows
    // a label with the area's name and, in mark mode, its release marks the point; the label
    // stays while the pointer keeps within the drag distance.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x,
                   int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // Escape gives up a selection being dragged and zooms out.
    void KeyDown(platform::TKey key, platform::TShiftState shift) override;

    // The guide lines: P0 the pointer, then their ends on the right side, the base and the left
    // side. On the screen exactly while GuidesShown().
    bool GuidesShown() const { return guides_.Shown(); }
    const std::array<platform::TPoint, 4>& GuidePoints() const { return guidePoints_; }
    // The zoom selection being dragged: its anchor and its corners as last drawn (base from the
    // anchor to the pointer's x on the anchor's row, then the apex above it).
    bool BandActive() const { return bandActive_; }
    platform::TPoint BandAnchor() const { return bandAnchor_; }
    std::int32_t BandEndX() const { return bandEndX_; }
    const std::array<platform::TPoint, 3>& BandPoints() const { return bandPoints_; }
    // The zoom window the last zoom-in chose, in percent: bottom-left, apex, bottom-right.
    const TComposition& ZoomCornerA() const { return zoomCorners_.A; }
    const TComposition& ZoomCornerB() const { return zoomCorners_.B; }
    const TComposition& ZoomCornerC() const { return zoomCorners_.C; }
    const TZoomBands& ZoomBands() const { return zoomBands_; }

    // Draws the whole picture for `mapping` on `canvas`, whose bitmap is the picture's size: the
    // paper, the triangle and the diagram's layers in their order, the isotherms as far as they
    // have been computed, then the readout tables the scene asks for. The screen, printing and
    // pictures of any size all draw with it; it starts no computation.
    void Render(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                const TRenderScene& scene) const;
    // The mapping of a picture `width` x `height` pixels, laid out as the screen would be at
    // that size.
    TTriangleMapping MappingForSize(int width, int height) const;
    // What a picture away from the screen shows: the screen's paper and border, the values
    // table of a shown mark only, and the coexisting-phases table as the screen shows it once
    // the pointer has left the triangle.
    TRenderScene PictureScene() const;

  protected:
    void Paint() override;

    virtual void DoIsothermCalcStep();
    virtual void DoMarkPoint();
    virtual void DoZoomIn();
    virtual void DoZoomOut();

  private:
    // A cleared Calculated cancels the running computation through the generation.
    friend class TIsotherm;

    // TSubstanceOwner
    bool NamesFrozen() const override { return zoom_; }
    void SubstanceRenamed() override { Invalidate(); }

    bool SideArea() const;
    bool MarkShown() const { return markMode_ && markedPoint_.Visible; }
    // The mark in percent and degrees Celsius, what the cross is drawn at and a change of unit
    // or order converts.
    struct TMarkOrigin {
        TComposition Percent;
        double Celsius = 0;
    };
    TMarkOrigin MarkOrigin() const;
    // Shows the mark at `origin` in the current units and remembers it.
    void PublishMark(const TMarkOrigin& origin);
    // The pointer's temperature in degrees Celsius, shown in the current unit.
    void PublishCurrentT(double celsius);
    // The mapping of the current zoom state for a triangle at `tri`.
    TTriangleMapping MappingFor(const TTriangleRect& tri) const;
    void DrawDiagram(platform::TBitmap& drawing, const TTriangleMapping& mapping,
                     const TRenderScene& scene) const;
    // The isotherms as far as they exist; they belong to the full view.
    void DrawIsothermChains(platform::TCanvas& canvas, const TTriangleMapping& mapping) const;
    void DrawTables(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                    const TRenderScene& scene) const;
    void MarkIsothermsStale();
    // Names the corners' substances after the zoom window's corner compositions, in display
    // units.
    void NameCornersAfterWindow();
    // Brings stale isotherms up to date at a paint that has drawn `drawing` as far as the fill:
    // made again from the kept grid, left to a running computation, or computed afresh.
    void RefreshIsotherms(const platform::TBitmap& drawing, const TTriangleMapping& mapping);
    // Starts a computation on a full-view picture, reading the division probes from `screen`.
    void StartIsothermJob(const platform::TBitmap& drawing, const platform::TBitmap& screen,
                          const TTriangleMapping& mapping);
    // Makes the chains of the kept grid with the settings as they stand.
    void MakeIsothermChains();
    // The isotherms made of the grid change; the grid stays.
    void MarkChainsStale();
    // The running computation, unless a stale-marking since its start has made it moot.
    const TIsothermJob* LiveIsothermJob() const;
    void DropIsothermJob();

    bool allowZoom_ = true;
    TTCalcMethod tCalcMethod_ = tcAltitude;
    std::uint8_t coPhases_ = 0;
    bool coPhasesTable_ = true;
    pd::TCUnits cUnits_ = pd::cuMolPercents;
    bool cursorOnArea_ = false;
    TDataOrientation dataOrientation_ = doDirect;
    bool drawIsotherms_ = false;
    TIsotherm isotherms_;
    std::uint8_t gridSteps_ = 5;
    TGridType gridType_ = gtAllScales;
    std::int32_t hotIsotherm_ = 0;
    platform::TColor hotIsothermColor_ = platform::clBlue;
    bool legend_ = true;
    bool markMode_ = false;
    bool mouseGrid_ = false;
    pd::TSubstance substanceA_;
    pd::TSubstance substanceB_;
    pd::TSubstance substanceC_;
    std::string title_;
    pd::TTUnits tUnits_ = pd::tuC;
    bool valuesTable_ = true;
    bool zoom_ = false;

    pd::TFullDataPoint currentPoint_;
    pd::TFullDataPoint markedPoint_;
    // What the shown mark was worked out from. Going to a fraction and back (times 0.01,
    // times 100) does not always return the same double, and the cross would then move by a
    // pixel now and then, or a temperature shown in whole degrees change by one; so the mark
    // keeps its percent and Celsius here, with the shown values they gave. A mark written
    // through MarkedPoint() no longer matches them and is read from what was written.
    TMarkOrigin markOrigin_;
    TComposition markShownAt_;
    double markShownT_ = 0;
    // The pointer's temperature as it was read, the one kept over white paper.
    double currentCelsius_ = 0;
    std::string compCaption_ = "Mole Fraction in %";

    TTriangleMapping mapping_{.Tri = {0, 0, 260, 220}};
    std::int32_t sideWidth_;
    // The zoom window zooming in chose, and the colours it found along its edges.
    TZoomCorners zoomCorners_;
    TZoomBands zoomBands_;
    bool painted_ = false;
    int hotArea_ = -1;

    TAreaTemperatures temperatures_;
    // The chains made of the grid of the last finished computation, and that grid with the
    // stale-marking count it was computed at.
    std::vector<TIsothermChain> isothermChains_;
    std::unique_ptr<TIsothermGrid> isothermGrid_;
    std::uint64_t gridGeneration_ = 0;
    std::unique_ptr<TIsothermJob> isothermJob_;
    // The isotherms' last drawn geometry: a paint is const, and what this keeps only shortens
    // the way to the same pixels.
    std::unique_ptr<TIsothermPictureCache> isothermPicture_;
    // Counts the times the isotherms went stale; a computation belongs to the count it started
    // at and is dropped once the count has moved on.
    std::uint64_t isothermGeneration_ = 0;
    bool divisionPoint_ = false;
    std::string divisionText_;

    // ---- The pointer (Pd3cdigPointer, Pd3cdigZoom) ----
    void TrackInsideTriangle(int x, int y, const TComposition& at);
    // Reads the area, the temperature and the coexisting phases at pixel (x, y), contents `at`,
    // from the field map and the areas' models; draws nothing.
    void ReadPointer(int x, int y, const TComposition& at);
    // ReadPointer at the pointer's last position over the triangle, in the current mapping.
    void ReadPointerAgain();
    // The area at pixel (x, y) of the field map, as AreaAtPixel reads the screen.
    int FieldAt(int x, int y);
    // AreaAtPixel on `picture`.
    int AreaOn(const platform::TBitmap& picture, int x, int y, platform::TColor c);
    // The field map's pixel; none outside it.
    std::optional<platform::TColor> FieldMapPixel(int x, int y) const;
    // On a boundary line of the field map, which belongs to no field: the mean of the
    // temperatures of the fields met along the pixel's diagonals, rows and columns. Where their
    // models meet, as at the measured points the fields share, that is the value of each.
    std::optional<double> TemperatureBetweenFields(int x, int y, const TComposition& at);
    // The fields met first along the pixel's diagonals, rows and columns, each once, in the
    // order met.
    std::vector<int> FieldsAround(int x, int y) const;
    // A selection is being dragged: the left button went down inside the triangle and has moved
    // the drag distance since.
    bool Selecting() const { return allowZoom_ && !zoom_ && bandActive_ && press_.Dragging(); }
    // Gives up the selection; a drawn one goes with a repaint.
    void DropBand();
    void LeaveTriangle();
    // Drops the readout taken in the old units or order; the next movement takes it afresh.
    void ForgetPointer();
    // The temperature of area m at the pointer's contents (display units); nullopt where the
    // method gives none.
    std::optional<double> TemperatureAt(int m, const TComposition& at);
    // Over a two-phase area the coexisting phases are two; `overField` false (the pointer near
    // the triangle's outline) keeps the last finding there.
    void UpdateCoPhases(bool overField);
    void EraseGuides();
    // The readout overlays on the screen, after a paint: the guides, then both tables.
    void DrawOverlays();
    TReadoutTables Tables() const;
    void DrawValuesTableOnScreen();
    void DrawCoPhasesTableOnScreen();
    void ShowLabel(int x, int y);
    void TakeMark();

    void StartDrag(int x, int y);
    // Erased beforehand: draws the selection up to the pointer's x, or again as it was
    // (`wasDrawn`) where x lies beyond the triangle on the anchor's row.
    void FollowDrag(int x, bool wasDrawn);
    void DrawBand();
    // Zooms in when the selection has horizontal extent; answers whether it did.
    bool EndDrag();
    void ZoomIn(const TZoomCorners& window);

    // The picture as far as the area fill, of the last paint: what the readouts read.
    platform::TBitmap fieldMap_;
    // The pointer's last position over the triangle, read again after each paint.
    std::optional<platform::TPoint> pointer_;
    pd::TPressGesture press_;
    platform::TMouseButton pressButton_ = platform::mbLeft;
    std::array<platform::TPoint, 4> guidePoints_{};
    pd::TGuideOverlay guides_;
    pd::TAreaLabel label_;
    bool bandActive_ = false;
    // The selection is on the screen (drawn since the button went down and not erased).
    bool bandDrawn_ = false;
    platform::TPoint bandAnchor_;
    std::int32_t bandEndX_ = 0;
    std::array<platform::TPoint, 3> bandPoints_{};
};

}  // namespace pd3c
