#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DiagramFile.h"

// Doubts about a diagram that the reader takes: things a file may hold and still be shown, but
// that make a temperature method give poor or no answers. The check only warns; what it finds
// never stops a diagram from being shown or saved.
//
// Only ternary diagrams are checked, field by field: the temperature points of a field are taken
// as a polygon in their listed order (the altitude method walks it so), so they must be listed
// in order around the field; each point must lie in its own field; and the polynomial method's
// quadratic surface needs 6 to 10 points that determine it. A binary diagram gets no warnings.

namespace pddata {

enum TCheckKind : std::uint8_t {
    ckPolygonCrosses,  // two sides of the points' polygon cross or touch
    ckPointOutside,    // a point lies outside its own field
    ckPointCount,      // fewer than 6 or more than 10 points: no quadratic surface
    ckSingularFit,     // 6 to 10 points, but on one conic (a line, say): no unique surface
};

struct TDiagramWarning {
    TCheckKind Kind = ckPointCount;
    int Area = 0;             // the field, 0-based as in the file
    std::vector<int> Points;  // the points concerned, 0-based as in the file's list
    std::string Text;         // one short line, the same for every warning of a kind
    std::string Details;      // names the field and the points
};

// The warnings for the records as read, in the order of the fields and, within a field, of the
// kinds above. "Outside its field" is judged on the fill of a picture of the diagram, so a point
// on a boundary line (within four pixels of a triangle about 1000 pixels wide) counts as inside.
std::vector<TDiagramWarning> CheckDiagram(const TDiagramFile& diagram);
std::vector<TDiagramWarning> CheckDiagram(const TTernaryDiagram& diagram);

}  // namespace pddata
