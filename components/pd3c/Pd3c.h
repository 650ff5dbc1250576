#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Color.h"
#include "platform/Control.h"

namespace pd3c {

// The base of the ternary diagram control: the appearance switches, the 16 phase-area records
// with their temperature points, and the boundary polylines in composition coordinates. It
// draws nothing itself. Compositions are (A, B) in percent; C is 100 - A - B.
class TPD3c : public platform::Control {
  public:
    TPD3c();

    // Always 16 records; the first Areas() are in use.
    std::array<TTernaryArea, pd::MaxAreas>& AreaList() { return areaList_; }
    const std::array<TTernaryArea, pd::MaxAreas>& AreaList() const { return areaList_; }

    TGraphType GraphType() const { return graphType_; }
    void SetGraphType(TGraphType value);
    bool Border() const { return border_; }
    void SetBorder(bool value);
    platform::TColor PaperColor() const { return paperColor_; }
    void SetPaperColor(platform::TColor value);
    bool DrawSplines() const { return drawSplines_; }
    void SetDrawSplines(bool value);
    bool DrawAreas() const { return drawAreas_; }
    void SetDrawAreas(bool value);
    bool DrawTPoints() const { return drawTPoints_; }
    // Stores and repaints even when unchanged.
    void SetDrawTPoints(bool value);
    std::uint8_t Areas() const { return areas_; }
    // Values above 16 store 16.
    void SetAreas(std::uint8_t value);

    // 100 while compositions are shown in percent, 1 while shown as fractions.
    double CScale() const { return cScale_; }

    const std::vector<double>& CurveA() const { return curveA_; }
    const std::vector<double>& CurveB() const { return curveB_; }
    std::int32_t CurveLastIndex() const { return curveLastIndex_; }

    // Copies the boundary points (taken as percent of the current basis) into arrays of
    // CurveLastIndex + 1 entries, A = -1 between polylines, and repaints. Bad input is read
    // defensively: a LastIndex beyond the points given uses only the points that exist, and a
    // point with a NaN or infinite A or B becomes a separator.
    void SetSplinesData(const TSplinesData& data);

  protected:
    template <class T>
    void StoreAndRepaint(T& field, const T& value) {
        if (field != value) {
            field = value;
            Invalidate();
        }
    }
    // How many entries of the curve arrays are in use.
    std::size_t CurvePointCount() const;

    double cScale_ = 0;
    std::vector<double> curveA_;
    std::vector<double> curveB_;
    std::int32_t curveLastIndex_ = 0;

  private:
    std::array<TTernaryArea, pd::MaxAreas> areaList_;
    TGraphType graphType_ = gtPhase;
    bool border_ = true;
    platform::TColor paperColor_ = platform::clBtnFace;
    bool drawSplines_ = false;
    bool drawAreas_ = false;
    bool drawTPoints_ = false;
    std::uint8_t areas_ = 0;
};

}  // namespace pd3c
