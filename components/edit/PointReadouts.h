#pragma once

#include <span>
#include <string>

#include "diagram/Substance.h"
#include "edit/PointsTable.h"

namespace pd2c {
class TPD2cDig;
}

// The readouts of the user's points on a binary diagram as a table others can read.

namespace pdedit {

// The column titles; the composition column is titled by the second component's name.
struct TReadoutTitles {
    std::string Line = "Line";
    std::string Label = "Label";
    std::string Temperature = "T";
    std::string Field = "Field";
    std::string Phase1 = "Phase 1";
    std::string Phase1Content = "Phase 1 content";
    std::string Phase1Share = "Phase 1 share";
    std::string Phase2 = "Phase 2";
    std::string Phase2Content = "Phase 2 content";
    std::string Phase2Share = "Phase 2 share";
};

// The basis the binary control shows its values on: its composition and temperature units, its
// components' molar masses and its temperature limits.
TPointsBasis BinaryBasis(const pd2c::TPD2cDig& dig);

// One point's readout as the control takes it at the point's composition and temperature (its
// ReadoutAt, so from the last paint's field map and the boundary curves): the field and, in a
// two-phase field, the coexisting phases with their contents and shares. A point without a
// temperature, or outside the control's current view, keeps only its composition and temperature.
pd::TFullDataPoint PointReadout(const pd2c::TPD2cDig& dig, const TUserPoint& point);

// The points' readouts as comma-separated text with a header row, one row per point in their
// order: line, label, composition, temperature, field, and for each coexisting phase its name,
// content and share. Numbers are in the control's shown units with a decimal point (two decimals
// for percent, four for fractions, one for temperatures); cells that hold a comma, a quote or a
// line break are quoted. Lines end with LF.
std::string PointReadoutsCsv(const pd2c::TPD2cDig& dig, std::span<const TUserPoint> points,
                             const TReadoutTitles& titles = {});

}  // namespace pdedit
