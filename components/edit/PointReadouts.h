#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "diagram/Substance.h"
#include "edit/PointsTable.h"
#include "pd2c/PD2cMapping.h"

// The readouts of the user's points on a binary or a ternary diagram as a table others can read.

namespace pdedit {

// The column titles; the composition columns are titled by the components' names.
struct TReadoutTitles {
    std::string Line = "Line";
    std::string Label = "Label";
    std::string Temperature = "T";
    // Ternary diagrams only: the point's own temperature, beside the diagram's.
    std::string PointTemperature = "Point T";
    std::string Field = "Field";
    std::string Phase1 = "Phase 1";
    std::string Phase1Content = "Phase 1 content";
    std::string Phase1Share = "Phase 1 share";
    std::string Phase2 = "Phase 2";
    std::string Phase2Content = "Phase 2 content";
    std::string Phase2Share = "Phase 2 share";
};

// What the readouts are taken from: the binary control's reading at a composition (percent of
// its basis) and temperature (its ReadoutAt: the last paint's field map and the boundary curves),
// the scale of its shown compositions (100 or 1), its second component's name and the current
// view, outside which its field map tells nothing.
struct TReadoutSource {
    std::function<pd::TFullDataPoint(double c, double t)> ReadoutAt;
    double CScale = 100;
    std::string ComponentB;
    pd2c::TValueRange C{0, 100};
    pd2c::TValueRange T{0, 1000};
};

// One point's readout: the field and, in a two-phase field, the coexisting phases with their
// contents and shares. A point without a temperature, or outside the current view, keeps only its
// composition and temperature.
pd::TFullDataPoint PointReadout(const TReadoutSource& source, const TUserPoint& point);

// The points' readouts as comma-separated text with a header row, one row per point in their
// order: line, label, composition, temperature, field, and for each coexisting phase its name,
// content and share. Numbers are in the shown units with a decimal point (two decimals
// for percent, four for fractions, one for temperatures); cells that hold a comma, a quote or a
// line break are quoted. Lines end with LF.
std::string PointReadoutsCsv(const TReadoutSource& source, std::span<const TUserPoint> points,
                             const TReadoutTitles& titles = {});

// What the readouts on a ternary diagram are taken from: the ternary control's reading at the
// contents of A and B (percent of its basis; its ReadoutAt: the field from the last paint's field
// map, the temperature from the field's model, none outside the current view), the scale of its
// shown compositions (100 or 1) and its components' names, corner by corner.
struct TTernaryReadoutSource {
    std::function<pd::TFullDataPoint(double a, double b)> ReadoutAt;
    double CScale = 100;
    std::array<std::string, 3> Components{"A", "B", "C"};
};

// One point's readout on a ternary diagram: its contents in the shown units, the field and the
// diagram's temperature there (NaN where no method gives one). The point's own temperature plays
// no part.
pd::TFullDataPoint PointReadout(const TTernaryReadoutSource& source, const TUserPoint& point);

// The ternary points' readouts as PointReadoutsCsv writes the binary ones: line, label, the
// contents of A, B and C, the diagram's temperature (empty where none is known), the point's own
// temperature (empty where it has none) and the field.
std::string PointReadoutsCsv(const TTernaryReadoutSource& source,
                             std::span<const TUserPoint> points, const TReadoutTitles& titles = {});

}  // namespace pdedit
