#pragma once

// The two readout tables of the ternary diagram, boxed with a black drop shadow and drawn
// straight onto the canvas given, over the picture: the values table (the three contents and
// the temperature of a point) right-aligned with the triangle's bottom-right corner at the
// height of the apex, and the coexisting-phases table (the name of the two-phase area under the
// pointer and placeholder lines) in the column right of the triangle, below the legend. The
// control draws them on its screen after each paint and as the pointer moves.

#include <limits>
#include <span>
#include <string_view>

#include "diagram/Units.h"
#include "pd3c/Pd3cMapping.h"
#include "pd3c/Pd3cTypes.h"
#include "platform/Canvas.h"

namespace pd3c {

// What the tables are laid out and labelled from.
struct TReadoutTables {
    // The substances' base names, written beside the contents.
    std::string_view NameA;
    std::string_view NameB;
    std::string_view NameC;
    // The area records; the coexisting-phases box is as wide as the widest name of the first
    // Areas of them (of the first record when Areas is 0) and some letters more.
    std::span<const TTernaryArea> AreaList;
    int Areas = 0;
    // The coexisting-phases table stands below the legend's rows when there is a legend, else
    // two text rows above the apex.
    bool Legend = true;
    double CScale = 100;  // 1 shows contents as fractions, with five decimals instead of three
    pd::TTUnits TUnits = pd::tuC;
};

// The temperature of a reading where there is none to give (no field under the point, or a
// method without a value there): not a number, so that no arithmetic turns it into one.
inline constexpr double NoTemperature = std::numeric_limits<double>::quiet_NaN();

// What the values table shows, in the shown units: the contents (percent, or fractions when
// CScale is 1) and the temperature (NoTemperature for none).
struct TValuesReading {
    TComposition Contents;
    double T = 0;
};

// "T: 1500C", "T: 1773K" or "T: 2732F": a temperature given in `units`, in whole degrees;
// "T: —" for a temperature that is not a finite number (NoTemperature).
std::string TemperatureText(double t, pd::TTUnits units);

void DrawValuesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                     const TReadoutTables& tables, const TValuesReading& reading);

// "Ph: <area name>" and the placeholder lines of the phases' compositions and ratio.
void DrawCoPhasesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                       const TReadoutTables& tables, std::string_view areaName);

// Covers the place of the coexisting-phases table and its shadow, up to the control's last
// column but one, with the paper colour.
void EraseCoPhasesTable(platform::TCanvas& canvas, const TTriangleMapping& mapping,
                        const TReadoutTables& tables, platform::TColor paper, int controlWidth);

}  // namespace pd3c
