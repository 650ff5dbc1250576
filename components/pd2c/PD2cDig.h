#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pd2c/PD23cDig.h"
#include "pd2c/PD2C.h"
#include "pd2c/PD2cMapping.h"
#include "platform/Control.h"

namespace pd2c {

enum TDataOrientation : std::uint8_t { doDirect, doInversed };
enum TGridType : std::uint8_t { gtOverAllScale, gtOutsideScale };

// A colour found on an edge of the zoom window when zooming in; C is used by the top and bottom
// lists, T by the left and right lists.
struct TZoomEdgeSample {
    platform::TColor Color = platform::clBlack;
    double C = 0;
    double T = 0;
};

struct TZoomEdgeSamples {
    std::array<TZoomEdgeSample, 16> Entries{};
    std::uint8_t Count = 0;
};

// What zooming in found along the four edges of the zoom window: the fill starts extra floods
// from them for the areas whose seeds lie outside the window.
struct TZoomEdges {
    TZoomEdgeSamples Top;
    TZoomEdgeSamples Bottom;
    TZoomEdgeSamples Left;
    TZoomEdgeSamples Right;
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
    // Index (0-15) of the area under the pointer, -1 for none.
    int AreaUnderCursor() const { return areaUnderCursor_; }

  protected:
    void Paint() override;

    virtual void DoMarkPoint();
    virtual void DoZoomIn();
    virtual void DoZoomOut();

    // The zoom window in diagram values, as zooming in chooses it.
    void SetZoomWindow(double lowC, double highC, double lowT, double highT);

  private:
    // TSubstanceOwner
    bool NamesFrozen() const override { return Zoomed(); }
    void SubstanceRenamed() override { Invalidate(); }

    // The mappings of the current limits and zoom state for a plot at `plot`.
    TPlotMapping MappingFor(const TPlotRect& plot) const;
    // Draws the static layers of the picture for `mapping` in their order.
    void DrawDiagram(platform::TCanvas& canvas, const TPlotMapping& mapping,
                     platform::TColor paper) const;
    bool SideArea() const;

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
    TZoomEdges zoomEdges_;
    bool painted_ = false;
    int areaUnderCursor_ = -1;
};

}  // namespace pd2c
