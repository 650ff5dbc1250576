#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pd2c/PD23cDig.h"
#include "pd2c/PD2C.h"
#include "platform/Bitmap.h"
#include "platform/Control.h"

namespace pd {

// The off-screen bitmap of a paint.
class TBltBitmap : public platform::TBitmap {
  public:
    // Takes the size of `bitmap` and fills all of it with the window-frame colour.
    void MakeLike(const platform::TBitmap& bitmap);
};

}  // namespace pd

namespace pd2c {

enum TDataOrientation : std::uint8_t { doDirect, doInversed };
enum TGridType : std::uint8_t { gtOverAllScale, gtOutsideScale };

// A point in full-view pixel coordinates, kept unrounded until drawing.
struct TPixelPoint {
    double X = 0;
    double Y = 0;
};

// A boundary segment clipped to the zoom window, in zoomed-view pixels.
struct TClippedSegment {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

// A colour found on an edge of the zoom window; C is used by the top and bottom lists, T by
// the left and right lists.
struct TZoomEdgeSample {
    platform::TColor Color = platform::clBlack;
    double C = 0;
    double T = 0;
};

struct TZoomEdgeSamples {
    std::array<TZoomEdgeSample, 16> Entries{};
    std::uint8_t Count = 0;
};

// The interactive binary diagram control.
//
// Coordinates: compositions are percent of the current basis (the content of SubstanceB),
// temperatures are in TUnits. Three mappings lead to pixels of the control:
//   full view    (FullViewX/Y)     full ranges FullLowC..FullHighC, FullLowT..FullHighT,
//                                   unrounded; boundary curves and the zoom window use it;
//   current view (CurrentViewX/Y)  current limits, rounded; everything else drawn uses it;
//   zoom         (ZoomMapX/Y)      full-view pixels into the zoomed plot, with a 3-pixel snap
//                                   onto the plot's edges; only while zoomed in.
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

    // Geometry of the last paint.
    std::int32_t PlotLeft() const { return plotLeft_; }
    std::int32_t PlotTop() const { return plotTop_; }
    std::int32_t PlotWidth() const { return plotWidth_; }
    std::int32_t PlotHeight() const { return plotHeight_; }
    std::int32_t SideWidth() const { return sideWidth_; }
    double FullLowC() const { return fullLowC_; }
    double FullHighC() const { return fullHighC_; }
    double CScale() const { return cScale_; }
    double ZoomLowC() const { return zoomLowC_; }
    double ZoomHighC() const { return zoomHighC_; }
    double ZoomLowT() const { return zoomLowT_; }
    double ZoomHighT() const { return zoomHighT_; }
    double ZoomLeft() const { return zoomLeft_; }
    double ZoomTop() const { return zoomTop_; }
    double ZoomRight() const { return zoomRight_; }
    double ZoomBottom() const { return zoomBottom_; }
    double ZoomScaleX() const { return zoomScaleX_; }
    double ZoomScaleY() const { return zoomScaleY_; }
    bool Painted() const { return painted_; }
    // Index (0-15) of the area under the pointer, -1 for none.
    int AreaUnderCursor() const { return areaUnderCursor_; }

    void ComputeLayout();
    void ComputeZoomMapping();

    // Full-view mapping, unrounded.
    double FullViewX(double c) const;
    double FullViewY(double t) const;
    // Current-view mapping, rounded, and its inverse.
    int CurrentViewX(double c) const;
    int CurrentViewY(double t) const;
    double CompositionAtX(double px) const;
    double TemperatureAtY(double py) const;
    // Zoom mapping of full-view pixels, with the snap onto the plot's edges.
    int ZoomMapX(double x) const;
    int ZoomMapY(double y) const;

    // The static layers, each drawing into the paint's off-screen bitmap.
    void DrawCurves(platform::TBitmap& bitmap);
    // The part of the segment inside the zoom window, in zoomed-view pixels; nullopt when
    // nothing of it lies inside.
    std::optional<TClippedSegment> ClipSegment(TPixelPoint previous, TPixelPoint current) const;
    void FillAreas(platform::TBitmap& bitmap);
    void DrawLegend(platform::TBitmap& bitmap);
    void DrawAxes(platform::TBitmap& bitmap, platform::TColor paper);
    void DrawTitle(platform::TBitmap& bitmap, platform::TColor paper);
    void DrawCCaption(platform::TBitmap& bitmap, platform::TColor paper);

    // TSubstanceOwner
    bool NamesFrozen() const override { return Zoomed(); }
    void SubstanceRenamed() override { Invalidate(); }

  protected:
    void Paint() override;

    virtual void DoMarkPoint();
    virtual void DoZoomIn();
    virtual void DoZoomOut();

    // The zoom window in diagram values, as zooming in chooses it.
    void SetZoomWindow(double lowC, double highC, double lowT, double highT);

    // Colours found along the zoom window's edges when zooming in.
    TZoomEdgeSamples topSamples_;
    TZoomEdgeSamples bottomSamples_;
    TZoomEdgeSamples leftSamples_;
    TZoomEdgeSamples rightSamples_;

  private:
    // The diagram's text font: "Arial", black, regular or italic, of Trunc(sqrt(PlotWidth / 3))
    // - shrink points limited to 1..maxSize, so the texts grow with the plot.
    platform::TFont DiagramFont(int shrink, int maxSize, bool italic = false) const;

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
    std::string compCaption_;

    std::int32_t plotLeft_ = 0;
    std::int32_t plotTop_ = 0;
    std::int32_t plotWidth_ = 260;
    std::int32_t plotHeight_ = 220;
    std::int32_t sideWidth_ = 135;
    double fullLowC_ = 0;
    double fullHighC_ = 100;
    double cScale_ = 100;
    double zoomLowC_ = 0;
    double zoomHighC_ = 0;
    double zoomLowT_ = 0;
    double zoomHighT_ = 0;
    double zoomLeft_ = 0;
    double zoomTop_ = 0;
    double zoomRight_ = 0;
    double zoomBottom_ = 0;
    double zoomScaleX_ = 0;
    double zoomScaleY_ = 0;
    bool painted_ = false;
    int areaUnderCursor_ = -1;
};

}  // namespace pd2c
