#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "edit/EditDocument.h"

// What the diagram check finds in a diagram's records: faults that make the picture or the
// readouts wrong (a field without a seed, a fill that leaks into its neighbour, a seed on a
// line) and doubts worth a look (a boundary end just short of a line, a tiny field). The check
// never stops a diagram from being shown or saved. It runs on every diagram opened, in the editor
// after every edit and from the command line (pdview --check).
//
// Binary diagrams are checked on the regions of TRegionMap; "a few pixels" are pixels of its
// grid. Ternary diagrams are checked alike on TTernaryRegionMap, the triangle's sides being the
// frame, and get the temperature-point warnings of pddata::CheckDiagram besides.

namespace pdedit {

enum TFindingKind : std::uint8_t {
    fkRegionWithoutSeed,  // a closed region no area's seed lies in: it stays unfilled
    fkLeak,               // two or more seeds in one region: the fills run into each other
    fkSeedOnLine,         // a seed on a boundary line or on the frame: its fill does not start
    fkSeedOutside,        // a seed outside the limits
    fkShortEnd,           // a boundary end a few pixels short of (or past) another line or the
                          // frame
    fkSelfCrossing,       // a polyline that crosses itself
    fkTinyField,          // a region of a few pixels
    fkTernaryPoints,      // the ternary temperature points (pddata::TDiagramWarning)
    fkNoTPoints,          // a ternary field without temperature points: no temperature there
};

// Pixels of the region grid within which a boundary end is taken to be meant to meet a line,
// and below which a region is tiny.
inline constexpr double ShortEndPixels = 4.0;
inline constexpr std::size_t TinyFieldPixels = 16;

struct TFinding {
    TFindingKind Kind = fkRegionWithoutSeed;
    // What it is about, as the user names it: field "Жидкость" (the area's name), or boundary 3
    // (1-based, in the file's order), or region (for one without a seed).
    std::string Subject;
    std::string Text;  // the finding in one short line
    // More about it where there is more to say: the ternary check's sentence that names the
    // field and its points; empty for binary findings.
    std::string Details;
    TDataPoint Place;                 // where to look, in data values (ternary: A and B percent)
    std::optional<TDataPoint> Other;  // the far side of a gap, where a leak runs through one
    // Place as the user reads it, in the diagram's units to the precision of the region grid:
    // "C 12.5 %, T 1585 °C" (ternary: "A 38 %, B 18 %"). FindingLine falls back on Place plainly
    // where it is empty.
    std::string Where;
    int Area = -1;      // the area concerned (0-based), or -1
    int Boundary = -1;  // the polyline concerned (0-based, records' order), or -1
};

std::vector<TFinding> CheckDiagramFile(const pddata::TDiagramFile& diagram);
std::vector<TFinding> CheckBinary(const pddata::TBinaryDiagram& diagram);
// The region findings of binary diagrams on TTernaryRegionMap, then the temperature points': a
// field without points (fkNoTPoints) and pddata::CheckDiagram's warnings (fkTernaryPoints).
std::vector<TFinding> CheckTernary(const pddata::TTernaryDiagram& diagram);

// The finding as the user reads it: `<subject>: <text> (<place>)`, the place in data values
// with the precision the axes need.
std::string FindingText(const TFinding& finding);
// One line for the command line: `FILE: <subject>: <text> (<place>)`.
std::string FindingLine(const std::string& file, const TFinding& finding);

}  // namespace pdedit
