#include "edit/EditDocument.h"

namespace pdedit {

TEditDocument FromRecords(const pddata::TBinaryDiagram& records) {
    TEditDocument document{.Diagram = records, .Lines = {}};
    document.Diagram.Boundaries.clear();
    document.Lines.reserve(records.Boundaries.size());
    for (const auto& line : records.Boundaries) {
        document.Lines.push_back({.Points = line, .Smooth = line.size() > 2});
    }
    return document;
}

pddata::TBinaryDiagram ToRecords(const TEditDocument& document) {
    pddata::TBinaryDiagram records = document.Diagram;
    records.Boundaries.clear();
    for (const TPolyline& line : document.Lines) {
        if (line.Smooth || line.Points.size() <= 2) {
            records.Boundaries.push_back(line.Points);
            continue;
        }
        for (std::size_t i = 1; i < line.Points.size(); ++i) {
            records.Boundaries.push_back({line.Points[i - 1], line.Points[i]});
        }
    }
    return records;
}

bool SameDocument(const TEditDocument& a, const TEditDocument& b) {
    // The writer's text holds every field with the shortest digits that read back exactly, so
    // equal texts mean equal records; the smooth flags are compared besides.
    return a.Lines == b.Lines &&
           pddata::FormatDiagram(ToRecords(a), "a") == pddata::FormatDiagram(ToRecords(b), "b");
}

}  // namespace pdedit
