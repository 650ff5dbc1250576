#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/Areas.h"
#include "diagram/Units.h"
#include "pd2c/PD2cTypes.h"
#include "platform/Color.h"
#include "platform/Control.h"

namespace pd2c {

// The base of the binary diagram control: the phase-area list, the boundary curves, the
// temperature range and unit, and the drawing switches. It paints nothing itself. Every setter
// stores its value and requests a repaint (Invalidate).
class TPD2c : public platform::Control {
  public:
    TPD2c();

    // Always 16 records; the first Areas() are in use.
    std::array<TPhaseArea, pd::MaxAreas>& AreaList() { return areaList_; }
    const std::array<TPhaseArea, pd::MaxAreas>& AreaList() const { return areaList_; }

    TGraphKind GraphKind() const { return graphKind_; }
    void SetGraphKind(TGraphKind value);
    bool Border() const { return border_; }
    void SetBorder(bool value);
    platform::TColor PaperColor() const { return paperColor_; }
    void SetPaperColor(platform::TColor value);
    bool DrawSplines() const { return drawSplines_; }
    void SetDrawSplines(bool value);
    bool DrawAreas() const { return drawAreas_; }
    void SetDrawAreas(bool value);
    std::uint8_t Areas() const { return areas_; }
    // Values above 16 store 16.
    void SetAreas(std::uint8_t value);

    // What holds after every call: LowTLimit < HighTLimit, both within the unit's range
    // (0..3000 C, 32..5432 F, 273.15..3273.15 K) and finite. A new limit less than 100 away from
    // the other is refused with a message; an accepted one outside the unit's range is clamped
    // to it with a message, which can bring the limits closer than 100 (but a clamp onto or past
    // the other limit is refused too), and so can a unit change, which converts both as a pair.
    // While zoomed in, an accepted value is held within the full view silently. NaN is ignored.
    double HighTLimit() const { return highTLimit_; }
    void SetHighTLimit(double value);
    double LowTLimit() const { return lowTLimit_; }
    void SetLowTLimit(double value);

    pd::TTUnits TUnits() const { return tUnits_; }
    // Converts every stored temperature (limits, curves, seeds) to the new unit. Ignored while
    // zoomed in: the full-view range could not follow, and zooming out would restore numbers of
    // the old unit.
    virtual void SetTUnits(pd::TTUnits value);

    bool Zoomed() const { return zoomed_; }

    const std::vector<double>& CurveX() const { return curveX_; }
    const std::vector<double>& CurveY() const { return curveY_; }
    std::int32_t CurveLastIndex() const { return curveLastIndex_; }
    double FullLowT() const { return fullLowT_; }
    double FullHighT() const { return fullHighT_; }

    // Copies the curve points (taken as being in the current units) into arrays of
    // CurveLastIndex + 2 elements, the spare last one 0. Bad input is read defensively:
    // - a LastIndex beyond the points given uses only the points that exist;
    // - no points at all gives no curve: CurveLastIndex 0 and two zero elements;
    // - a point with a NaN or infinite X or Y becomes a separator (-1, -1).
    void SetSplinesData(const TSplinesData& data);

  protected:
    void SetZoomed(bool value) { zoomed_ = value; }
    // Brings back the full-view temperature range as the limits, both at once.
    void ShowFullTRange();
    // The plain setters: store the value and repaint, only when it differs from the stored one.
    template <class T>
    void StoreAndRepaint(T& field, const T& value) {
        if (field != value) {
            field = value;
            Invalidate();
        }
    }
    // How many entries of the curve arrays are in use (CurveLastIndex + 1, never more than the
    // arrays hold).
    std::size_t CurvePointCount() const;

    std::vector<double> curveX_;
    std::vector<double> curveY_;
    std::int32_t curveLastIndex_ = 0;

  private:
    std::array<TPhaseArea, pd::MaxAreas> areaList_;
    TGraphKind graphKind_ = gkHorizontal;
    bool border_ = true;
    platform::TColor paperColor_ = platform::clBtnFace;
    bool drawSplines_ = false;
    bool drawAreas_ = false;
    std::uint8_t areas_ = 0;
    double highTLimit_ = 1000;
    double lowTLimit_ = 0;
    pd::TTUnits tUnits_ = pd::tuC;
    bool zoomed_ = false;
    double fullLowT_ = 0;
    double fullHighT_ = 1000;
};

}  // namespace pd2c
