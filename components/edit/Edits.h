#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "edit/EditDocument.h"
#include "edit/TernaryEditDocument.h"

// The edits of a binary diagram's document, each a function that changes the document or throws
// EEdit and leaves it as it was. The editor keeps a copy of the document before each edit for
// undo, so every edit here is all or nothing and never leaves records the writer would refuse:
// points are held within the limits, and a polyline keeps at least two vertices.
//
// A point is stored as the float nearest to it once held to the limits, stepped inside where a
// limit that a float cannot hold would round out; a point that is no finite number is refused.
// The boundaries stay within the entries the controls address (pddata::MaxBoundaryEntries,
// counted after ToRecords splits straight polylines), so an edit that would pass them, making
// a long line straight included, is refused.

namespace pdedit {

class EEdit : public std::runtime_error {
  public:
    explicit EEdit(const std::string& message) : std::runtime_error(message) {}
};

// How many diagram values one screen pixel spans along each axis, so that "a few pixels" keeps
// its size on the screen at every zoom.
//
// A ternary diagram's triangle is equilateral on the screen at every zoom, so one value serves:
// both fields hold the percent of the triangle's side one pixel spans, and distances are
// measured in the triangle, whatever the corners' order.
struct TPixelScale {
    double CPerPixel = 1;
    double TPerPixel = 1;
};

// A vertex of a polyline.
struct TVertexRef {
    std::size_t Line = 0;
    std::size_t Index = 0;
    friend bool operator==(const TVertexRef&, const TVertexRef&) = default;
};

void AddLine(TEditDocument& document, std::span<const TDataPoint> points, bool smooth);
void DeleteLine(TEditDocument& document, std::size_t line);
void MoveVertex(TEditDocument& document, TVertexRef vertex, TDataPoint to);
// Deletes a vertex; a polyline left with one vertex is deleted with it.
void DeleteVertex(TEditDocument& document, TVertexRef vertex);
// Inserts `at` as the vertex after `after` of its line.
void InsertVertex(TEditDocument& document, TVertexRef after, TDataPoint at);
void SetSmooth(TEditDocument& document, std::size_t line, bool smooth);

// The vertex within `tolerance` screen pixels of `p`, the nearest.
std::optional<TVertexRef> VertexNear(const TEditDocument& document, TDataPoint p, TPixelScale scale,
                                     double tolerance);
// The segment of a polyline (its first vertex) within `tolerance` pixels of `p`, and the point
// on it nearest to `p`.
struct TSegmentHit {
    TVertexRef From;
    TDataPoint At;
};
std::optional<TSegmentHit> SegmentNear(const TEditDocument& document, TDataPoint p,
                                       TPixelScale scale, double tolerance);

// Snapping, so that boundaries meet exactly: a point within `tolerance` pixels of a vertex (line
// ends first), else of the plot's frame (a corner before an edge), is moved onto it. The vertex
// being moved, if any, is not a target. Within a kind the nearest target wins. A target's
// coordinates are the floats the records hold, so a snapped point is stored as exactly the
// vertex or corner it met; on an edge the edge's coordinate is exact and the other is kept.
enum TSnapKind : std::uint8_t { snNone, snLineEnd, snVertex, snFrameCorner, snFrame };
struct TSnap {
    TDataPoint Point;
    TSnapKind Kind = snNone;
};
inline constexpr double SnapPixels = 6.0;
TSnap Snap(const TEditDocument& document, TDataPoint p, TPixelScale scale, double tolerance,
           std::optional<TVertexRef> moving = std::nullopt);

// The same edits of a ternary diagram's document: points (contents of A and B) are held within
// the triangle, and frame snapping goes to its corners and sides.
void AddLine(TTernaryEditDocument& document, std::span<const TDataPoint> points, bool smooth);
void DeleteLine(TTernaryEditDocument& document, std::size_t line);
void MoveVertex(TTernaryEditDocument& document, TVertexRef vertex, TDataPoint to);
void DeleteVertex(TTernaryEditDocument& document, TVertexRef vertex);
void InsertVertex(TTernaryEditDocument& document, TVertexRef after, TDataPoint at);
void SetSmooth(TTernaryEditDocument& document, std::size_t line, bool smooth);
std::optional<TVertexRef> VertexNear(const TTernaryEditDocument& document, TDataPoint p,
                                     TPixelScale scale, double tolerance);
std::optional<TSegmentHit> SegmentNear(const TTernaryEditDocument& document, TDataPoint p,
                                       TPixelScale scale, double tolerance);
TSnap Snap(const TTernaryEditDocument& document, TDataPoint p, TPixelScale scale, double tolerance,
           std::optional<TVertexRef> moving = std::nullopt);

}  // namespace pdedit
