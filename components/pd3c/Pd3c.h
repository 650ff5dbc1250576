#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Control.h"

namespace pd3c {

enum TGraphType : std::uint8_t { gtPhase, gtMelting };
// The ternary grid: lines only, scales only, or both. Not the binary control's grid type.
enum TGridType : std::uint8_t { gtInnerParallel, gtOutsideScale, gtAllScales };

// A measured temperature point inside a phase area: composition in percent, temperature in
// whole degrees Celsius; T = 0 marks an empty entry.
struct TTernaryTPoint {
    float A = 0;
    float B = 0;
    std::int32_t T = 0;
};

inline constexpr std::size_t MaxTPoints = 12;
// A control has this many area records; the first Areas() of them are in use.
inline constexpr std::size_t MaxAreas = 16;

// One phase field: its name (at most 25 characters), whether it holds two coexisting phases,
// its measured temperature points, and a seed point inside it where its fill starts.
struct TTernaryArea {
    std::string Name;
    bool TwoPhase = false;
    std::uint8_t TPointCount = 0;  // entries of TPoints in use, 0..12
    std::array<TTernaryTPoint, MaxTPoints> TPoints{};
    float SeedA = 0;  // percent of the current basis
    float SeedB = 0;
};

// One entry of the boundary data as a host supplies it; A = -1 separates polylines.
struct TSplinePoint {
    float A = 0;
    float B = 0;
};

// All boundary polylines one after another; LastIndex is the index of the last entry to use.
struct TSplinesData {
    std::vector<TSplinePoint> Points;
    std::uint16_t LastIndex = 0;
};

inline constexpr double SeparatorA = -1;

// The base of the ternary diagram control: the appearance switches, the 16 phase-area records
// with their temperature points, and the boundary polylines in composition coordinates. It
// draws nothing itself. Compositions are (A, B) in percent; C is 100 - A - B.
class TPD3c : public platform::Control {
  public:
    TPD3c();

    // Always 16 records; the first Areas() are in use.
    std::array<TTernaryArea, 16>& AreaList() { return areaList_; }
    const std::array<TTernaryArea, 16>& AreaList() const { return areaList_; }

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
    std::array<TTernaryArea, 16> areaList_;
    TGraphType graphType_ = gtPhase;
    bool border_ = true;
    platform::TColor paperColor_ = platform::clBtnFace;
    bool drawSplines_ = false;
    bool drawAreas_ = false;
    bool drawTPoints_ = false;
    std::uint8_t areas_ = 0;
};

}  // namespace pd3c
