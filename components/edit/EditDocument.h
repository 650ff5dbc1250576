#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "pd2c/PD2cTypes.h"

// A binary diagram as its editor holds it: the records of a data file, with the boundaries kept
// as polylines that each say whether they are drawn smooth or straight.
//
// The control draws a polyline of three or more vertices as a spline through them (or straight
// where its abscissas turn back) and a two-vertex polyline as a straight line, so a straight
// polyline of n vertices is saved as n - 1 two-vertex polylines. Reading records back gives
// every record polyline its own editor polyline, smooth when it has three or more vertices: the
// records of a file survive a trip through the editor unchanged.

namespace pdedit {

// A place in diagram values: composition in percent of the records' basis, temperature in the
// records' unit.
struct TDataPoint {
    double C = 0;
    double T = 0;
    friend bool operator==(const TDataPoint&, const TDataPoint&) = default;
};

struct TPolyline {
    std::vector<pd2c::TSplinePoint> Points;  // float, exactly as they are saved
    bool Smooth = true;
    friend bool operator==(const TPolyline& a, const TPolyline& b) {
        return a.Smooth == b.Smooth && a.Points.size() == b.Points.size() &&
               std::equal(a.Points.begin(), a.Points.end(), b.Points.begin(),
                          [](const pd2c::TSplinePoint& p, const pd2c::TSplinePoint& q) {
                              return p.X == q.X && p.Y == q.Y;
                          });
    }
};

struct TEditDocument {
    // Everything but the boundaries: title, substances, basis, unit, limits, steps, areas,
    // display settings and the background picture. Diagram.Boundaries stays empty.
    pddata::TBinaryDiagram Diagram;
    std::vector<TPolyline> Lines;
};

TEditDocument FromRecords(const pddata::TBinaryDiagram& records);
// The records of the document; straight polylines of three or more vertices split as above.
pddata::TBinaryDiagram ToRecords(const TEditDocument& document);

// Exact comparison of every field, as undo must restore them.
bool SameDocument(const TEditDocument& a, const TEditDocument& b);

}  // namespace pdedit
