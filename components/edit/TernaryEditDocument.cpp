/*
 * Converts a ternary diagram's records to the editor's document and back: FromRecords turns each
 * boundary's (A, B) points into X/Y spline points for EditorLines, and ToRecords turns
 * RecordLines' output back into A/B boundaries. SameDocument compares the lines and then the
 * formatted text of both documents' records.
 */
#include "edit/TernaryEditDocument.h"

#include "edit/PolylineRecords.h"

namespace pdedit {

TTernaryEditDocument FromRecords(const pddata::TTernaryDiagram& records) {
    std::vector<std::vector<pd2c::TSplinePoint>> lines;
    lines.reserve(records.Boundaries.size());
    for (const auto& line : records.Boundaries) {
        auto& points = lines.emplace_back();
        points.reserve(line.size());
        for (const pd3c::TSplinePoint& p : line) {
            points.push_back({.X = p.A, .Y = p.B});
        }
    }
    TTernaryEditDocument document{.Diagram = records, .Lines = detail::EditorLines(lines)};
    // The boundaries live only in Lines from here on; keeping them in Diagram as well would hold
    // them twice.
    document.Diagram.Boundaries.clear();
    return document;
}

pddata::TTernaryDiagram ToRecords(const TTernaryEditDocument& document) {
    pddata::TTernaryDiagram records = document.Diagram;
    // Cleared so that the records' boundaries come only from the document's lines.
    records.Boundaries.clear();
    for (const auto& line : detail::RecordLines(document.Lines)) {
        auto& points = records.Boundaries.emplace_back();
        points.reserve(line.size());
        for (const pd2c::TSplinePoint& p : line) {
            points.push_back({.A = p.X, .B = p.Y});
        }
    }
    return records;
}

bool SameDocument(const TTernaryEditDocument& a, const TTernaryEditDocument& b) {
    // As for binary documents: the writer's text holds every record exactly.
    return a.Lines == b.Lines &&
           pddata::FormatDiagram(ToRecords(a), "a") == pddata::FormatDiagram(ToRecords(b), "b");
}

}  // namespace pdedit
