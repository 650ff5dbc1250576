#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagram/Units.h"
#include "pd2c/PD2cTypes.h"
#include "pd3c/Pd3cTypes.h"

// Diagram data files: the records a file holds, reading them (all or nothing, every fault
// refused with one message that names the file and the place), and writing them back so that
// they read back bit for bit. docs/DATA-FORMAT.md describes the format.

namespace pddata {

inline constexpr std::int64_t FormatVersion = 1;
// Far above the largest diagram the controls take, far below what would make a refusal slow.
inline constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;
// Lists and objects within one another: the format needs 4 levels, and a parser that recursed
// through thousands would overflow its stack.
inline constexpr std::size_t MaxNesting = 64;
// Boundary entries (points and separators) the controls' 16-bit LastIndex can address.
inline constexpr std::size_t MaxBoundaryEntries = 65536;

// A file that cannot be read or written, or that is not a sound diagram. The message names the
// file and the place of the fault: line and column for bad JSON, else the field's path.
class EDataFile : public std::runtime_error {
  public:
    explicit EDataFile(const std::string& message) : std::runtime_error(message) {}
};

// The basis the compositions of a file are given in, always in percent.
enum TBasis : std::uint8_t { bsMole, bsMass };

struct TSubstanceRecord {
    std::string Name;
    std::string Element;
    std::int32_t Atoms = 0;
    float MolMass = 1.0f;
};

// Display settings a file may carry; an absent one leaves the control's setting as it is.
struct TDisplaySettings {
    std::optional<bool> Border;
    std::optional<bool> Legend;
    std::optional<bool> ValuesTable;
    std::optional<bool> CoPhasesTable;
    std::optional<bool> MarkMode;
    std::optional<bool> MouseGrid;
    std::optional<bool> AllowZoom;
};

struct TBinaryDisplay : TDisplaySettings {
    std::optional<pd2c::TGridType> GridType;
};

struct TTernaryDisplay : TDisplaySettings {
    std::optional<pd3c::TGridType> GridType;
    std::optional<std::uint8_t> GridSteps;
    std::optional<bool> DrawTPoints;
    std::optional<pd::TTUnits> TUnits;  // the unit temperatures are shown in
    // How temperatures inside the fields are worked out from their measured points.
    std::optional<pd3c::TTCalcMethod> TCalcMethod;
};

// A point of a background picture whose diagram values are known: the picture's pixel (x to the
// right, y downwards, from the picture's top-left corner) and its composition and temperature.
struct TCalibrationRecord {
    double PictureX = 0;
    double PictureY = 0;
    double C = 0;
    double T = 0;
};

// The picture a diagram was traced from, kept so that the tracing can be continued: the picture
// file named relative to the diagram file ('/'-separated, never absolute), how opaque it is
// drawn, and the points that place it on the diagram.
struct TBackgroundRecord {
    std::string Picture;
    double Opacity = 0.5;  // 0..1
    std::vector<TCalibrationRecord> Calibration;
};

// A binary diagram: compositions are percent of the second substance on Basis, temperatures
// are in TUnits (seeds, boundary points and limits alike).
struct TBinaryDiagram {
    std::string Title;
    std::string Description;  // free text for readers of the file; empty when absent
    std::array<TSubstanceRecord, 2> Substances;
    TBasis Basis = bsMole;
    pd::TTUnits TUnits = pd::tuC;
    double LowTLimit = 0;
    double HighTLimit = 1000;
    double LowCLimit = 0;
    double HighCLimit = 100;
    std::int32_t CAxisStep = 2;
    std::int32_t TAxisStep = 100;
    std::vector<pd2c::TPhaseArea> Areas;  // at most 16
    std::vector<std::vector<pd2c::TSplinePoint>> Boundaries;
    TBinaryDisplay Display;
    std::optional<TBackgroundRecord> Background;  // only in files traced from a picture
};

// A ternary diagram: compositions (A, B) are percent on Basis, C = 100 - A - B; the areas'
// temperature points are whole degrees Celsius.
struct TTernaryDiagram {
    std::string Title;
    std::string Description;
    std::array<TSubstanceRecord, 3> Substances;
    TBasis Basis = bsMole;
    std::vector<pd3c::TTernaryArea> Areas;  // at most 16
    std::vector<std::vector<pd3c::TSplinePoint>> Boundaries;
    TTernaryDisplay Display;
    // Only in files traced from a picture; its calibration points' C and T hold the contents of
    // A and B (percent), written as "A" and "B".
    std::optional<TBackgroundRecord> Background;
};

using TDiagramFile = std::variant<TBinaryDiagram, TTernaryDiagram>;

// Reads a whole file; `EDataFile` on any fault, naming `path`.
TDiagramFile ReadDiagramFile(const std::filesystem::path& path);
// Reads file text; `source` names it in messages.
TDiagramFile ParseDiagram(std::string_view text, const std::string& source);

// The file text of a diagram; `EDataFile` (naming `source`) when the records would not read
// back, so that nothing is written that this reader refuses.
std::string FormatDiagram(const TDiagramFile& diagram, const std::string& source = "diagram");
// Writes the file text to `path`; `EDataFile` when the records are unsound or writing fails.
void WriteDiagramFile(const TDiagramFile& diagram, const std::filesystem::path& path);

// The controls' separator-based boundary data: every polyline preceded by a separator entry.
pd2c::TSplinesData BinarySplinesData(const std::vector<std::vector<pd2c::TSplinePoint>>& lines);
pd3c::TSplinesData TernarySplinesData(const std::vector<std::vector<pd3c::TSplinePoint>>& lines);

}  // namespace pddata
