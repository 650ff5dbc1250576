#pragma once

#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "edit/EditDocument.h"

// A ternary diagram as its editor holds it: the records of a data file, with the boundaries kept
// as polylines that each say whether they are drawn smooth or straight, as for binary diagrams
// (the ternary control draws a two-vertex polyline straight and a longer one as a spline too).
//
// A polyline's vertex holds the content of A in X and that of B in Y, percent of the records'
// basis (C is the rest). Where the editor's functions take a TDataPoint for a ternary diagram,
// its C is the content of A and its T that of B.

namespace pdedit {

struct TTernaryEditDocument {
    // Everything but the boundaries: title, substances, basis, areas with their temperature
    // points, display settings and the background picture. Diagram.Boundaries stays empty.
    pddata::TTernaryDiagram Diagram;
    std::vector<TPolyline> Lines;
};

TTernaryEditDocument FromRecords(const pddata::TTernaryDiagram& records);
// The records of the document; straight polylines of three or more vertices split in two-vertex
// ones.
pddata::TTernaryDiagram ToRecords(const TTernaryEditDocument& document);

// Exact comparison of every field, as undo must restore them.
bool SameDocument(const TTernaryEditDocument& a, const TTernaryEditDocument& b);

// The compositions of the triangle's corners as TDataPoints (A, B): where a picture's corners
// are clicked to place it.
inline constexpr TDataPoint CornerA{100, 0};
inline constexpr TDataPoint CornerB{0, 100};
inline constexpr TDataPoint CornerC{0, 0};

}  // namespace pdedit
