#pragma once

// The two readout tables of the binary diagram, boxed with a drop shadow in the side area right
// of the plot: the values table (composition and temperature of a point) at the level of the
// plot's bottom edge, and the coexisting-phases table (the compositions and shares of the two
// phases of a two-phase field) below the legend. Both are drawn straight onto the canvas given,
// over the picture: the control draws them on its screen after each paint and as the pointer
// moves, printing draws them into its picture.

#include <span>
#include <string_view>

#include "diagram/Substance.h"
#include "diagram/Units.h"
#include "pd2c/PD2cMapping.h"
#include "pd2c/PD2cTypes.h"
#include "platform/Canvas.h"

namespace pd2c {

// What the tables are laid out and labelled from.
struct TReadoutTables {
    // The area records; the boxes are as wide as the widest name of the first Areas of them
    // (of the first record when Areas is 0) and some letters more.
    std::span<const TPhaseArea> AreaList;
    int Areas = 0;
    // The coexisting-phases table stands below the legend when there is one, else two rows
    // above the plot's top.
    bool Legend = true;
    std::string_view NameOfB;  // labels the composition in the values table
    double CScale = 100;       // 1 shows compositions as fractions, with three decimals
    pd::TTUnits TUnits = pd::tuC;
};

// "<name of B>: <composition>; T: <temperature> <unit>" for the point.
void DrawValuesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                     const TReadoutTables& tables, const pd::TFullDataPoint& point);

// "Химический состав:", the two phase compositions, "Соотношение фаз:" and the two shares, each
// labelled with its phase's name ("Фаза 1", "Фаза 2" for a phase without one); the box widens to
// hold the lines.
void DrawCoPhasesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                       const TReadoutTables& tables, const pd::TFullDataPoint& point);

// Covers the place of the coexisting-phases table, and everything right of it up to the
// control's last column, with the paper colour.
void EraseCoPhasesTable(platform::TCanvas& canvas, const TPlotMapping& mapping,
                        const TReadoutTables& tables, platform::TColor paper, int controlWidth);

}  // namespace pd2c
