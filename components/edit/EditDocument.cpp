/*
 * Converts a data file's diagram records into the editor's document and back. Straight polylines
 * are split on the way out, and polylines are marked smooth or straight on the way in.
 */
#include "edit/EditDocument.h"

#include "edit/PolylineRecords.h"

namespace pdedit {

namespace detail {

// Two-vertex record polylines come in straight and longer ones smooth, so ToRecords gives the same
// records back.
std::vector<TPolyline> EditorLines(const std::vector<std::vector<pd2c::TSplinePoint>>& records) {
    std::vector<TPolyline> lines;
    lines.reserve(records.size());
    for (const auto& line : records) {
        lines.push_back({.Points = line, .Smooth = line.size() > 2});
    }
    return lines;
}

// For example, a straight P0,P1,P2 leaves as {P0,P1} and {P1,P2}; smooth polylines and those of at
// most two vertices are copied whole.
std::vector<std::vector<pd2c::TSplinePoint>> RecordLines(const std::vector<TPolyline>& lines) {
    std::vector<std::vector<pd2c::TSplinePoint>> records;
    for (const TPolyline& line : lines) {
        if (line.Smooth || line.Points.size() <= 2) {
            records.push_back(line.Points);
            continue;
        }
        for (std::size_t i = 1; i < line.Points.size(); ++i) {
            records.push_back({line.Points[i - 1], line.Points[i]});
        }
    }
    return records;
}

}  // namespace detail

TEditDocument FromRecords(const pddata::TBinaryDiagram& records) {
    TEditDocument document{.Diagram = records, .Lines = detail::EditorLines(records.Boundaries)};
    // The boundaries then live only in Lines, and ToRecords fills them back.
    document.Diagram.Boundaries.clear();
    return document;
}

pddata::TBinaryDiagram ToRecords(const TEditDocument& document) {
    pddata::TBinaryDiagram records = document.Diagram;
    records.Boundaries = detail::RecordLines(document.Lines);
    return records;
}

// Lines are compared as well because a smooth and a straight two-vertex polyline write the same
// records.
bool SameDocument(const TEditDocument& a, const TEditDocument& b) {
    // The writer's text holds every field with the shortest digits that read back exactly, so
    // equal texts mean equal records; the smooth flags are compared besides.
    return a.Lines == b.Lines &&
           pddata::FormatDiagram(ToRecords(a), "a") == pddata::FormatDiagram(ToRecords(b), "b");
}

}  // namespace pdedit
