/*
 * Carries out the boundary edits and pointer queries for both binary and ternary documents through
 * templates that take a frame and a screen metric. A frame (the limits rectangle or the A-B
 * triangle) turns an entered point into the floats that are stored, and it offers its corners and
 * edges as snap targets. The metric measures distances in screen pixels. Each edit checks indices,
 * stores its points into a copy or a local polyline and counts boundary entries before it changes
 * the list, so a throw leaves the lines as they were. The public functions only choose the frame
 * and metric: edits pass a default pixel scale, and queries pass the caller's scale.
 */
#include "edit/Edits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "edit/ScreenMetric.h"

namespace pdedit {

namespace {

using detail::BinaryMetric;
using detail::TernaryMetric;
using detail::TMetric;

// The float a value is stored as, held within [low, high]: rounding to float may step just past
// a limit that a double holds, so the float is stepped back inside.
float StoredValue(double value, double low, double high) {
    // The clamp comes before the cast, and the two checks then undo float rounding. For example,
    // with a high limit of 0.1, the float nearest 0.1 is slightly above the double 0.1, so it is
    // stepped one float down.
    float stored = static_cast<float>(std::clamp(value, low, high));
    if (static_cast<double>(stored) > high) {
        stored = std::nextafter(stored, -std::numeric_limits<float>::infinity());
    }
    if (static_cast<double>(stored) < low) {
        stored = std::nextafter(stored, std::numeric_limits<float>::infinity());
    }
    return stored;
}

// Widens a stored float point to diagram values: X becomes C and Y becomes T, or A and B in a
// ternary document.
TDataPoint Value(const pd2c::TSplinePoint& p) {
    return {.C = p.X, .T = p.Y};
}

// Keeps the nearest candidate within the tolerance; the first of equals wins. The candidate is
// held beside a flag rather than in an optional: g++ 12 at -O2 takes the optional's copy in
// Best() for a read of uninitialised members and, with warnings as errors, refuses the build.
template <class T>
class TNearest {
  public:
    explicit TNearest(double tolerance) : tolerance_(tolerance) {}
    void Offer(double distance, const T& candidate) {
        // The tolerance is inclusive and the comparison strict: a candidate at exactly the
        // tolerance is kept, and a later one at an equal distance does not replace an earlier one.
        if (distance <= tolerance_ && distance < distance_) {
            distance_ = distance;
            best_ = candidate;
            found_ = true;
        }
    }
    std::optional<T> Best() const { return found_ ? std::optional<T>(best_) : std::nullopt; }

  private:
    double tolerance_;
    double distance_ = std::numeric_limits<double>::infinity();
    // Meaningful only once found_ is set; Best() reads it only then.
    T best_{};
    bool found_ = false;
};

// The frame a binary diagram's points are held in and snapped to: the rectangle of its limits.
class TLimitsFrame {
  public:
    // Holds a reference to the diagram, so a frame must not outlive the document it was built
    // from; the public functions build one per call.
    explicit TLimitsFrame(const pddata::TBinaryDiagram& d) : d_(d) {}

    pd2c::TSplinePoint Stored(TDataPoint p, const TMetric& /*metric*/) const {
        // Non-finite values are refused here because clamping would turn them into limits without
        // notice.
        if (!std::isfinite(p.C) || !std::isfinite(p.T)) {
            throw EEdit("a point must have a finite composition and temperature");
        }
        return {.X = StoredValue(p.C, d_.LowCLimit, d_.HighCLimit),
                .Y = StoredValue(p.T, d_.LowTLimit, d_.HighTLimit)};
    }

    std::optional<TSnap> Snap(TDataPoint p, const TMetric& metric, double tolerance) const {
        // The limits are taken as the floats they are stored as, so a point snapped to a corner or
        // edge passes through Stored unchanged.
        const double lowC = StoredValue(d_.LowCLimit, d_.LowCLimit, d_.HighCLimit);
        const double highC = StoredValue(d_.HighCLimit, d_.LowCLimit, d_.HighCLimit);
        const double lowT = StoredValue(d_.LowTLimit, d_.LowTLimit, d_.HighTLimit);
        const double highT = StoredValue(d_.HighTLimit, d_.LowTLimit, d_.HighTLimit);
        TNearest<TDataPoint> corners(tolerance);
        for (const double c : {lowC, highC}) {
            for (const double t : {lowT, highT}) {
                corners.Offer(metric.Pixels(p, {.C = c, .T = t}), {.C = c, .T = t});
            }
        }
        // Any corner within tolerance wins over every edge, even an edge that lies nearer.
        if (corners.Best()) {
            return TSnap{.Point = *corners.Best(), .Kind = snFrameCorner};
        }
        TNearest<TDataPoint> edges(tolerance);
        const TDataPoint lowLeft{.C = lowC, .T = lowT};
        const TDataPoint lowRight{.C = highC, .T = lowT};
        const TDataPoint highLeft{.C = lowC, .T = highT};
        const TDataPoint highRight{.C = highC, .T = highT};
        for (const auto& [a, b, alongC] :
             {std::tuple{lowLeft, lowRight, true}, std::tuple{highLeft, highRight, true},
              std::tuple{lowLeft, highLeft, false}, std::tuple{lowRight, highRight, false}}) {
            const TDataPoint on = metric.NearestOnSegment(p, a, b);
            // The edge's own coordinate is taken exactly; the other stays where the point was,
            // held to the edge's ends.
            const TDataPoint target = alongC
                                          ? TDataPoint{.C = std::clamp(p.C, lowC, highC), .T = a.T}
                                          : TDataPoint{.C = a.C, .T = std::clamp(p.T, lowT, highT)};
            // Distance is measured to the nearest point on the edge, but the offered target is the
            // clamped one. For example, a point at C = 40 just above the low T limit snaps to C =
            // 40 with T exactly at the low limit.
            edges.Offer(metric.Pixels(p, on), target);
        }
        if (edges.Best()) {
            return TSnap{.Point = *edges.Best(), .Kind = snFrame};
        }
        return std::nullopt;
    }

  private:
    const pddata::TBinaryDiagram& d_;
};

// The frame of a ternary diagram: the triangle A >= 0, B >= 0, A + B <= 100.
class TTriangleFrame {
  public:
    enum TSide : std::uint8_t { sdNoA, sdNoB, sdNoC };

    // A point on a side, exactly as floats allow: A or B is 0 exactly, or on the side without
    // C, A is kept and B is 100 - A as a float, so that the control's fill cannot pass the side.
    static TDataPoint OnSide(TSide side, TDataPoint p) {
        // Both values are held to 0..100 and made floats first, so every side point below is built
        // from stored floats.
        const float a = static_cast<float>(std::clamp(p.C, 0.0, 100.0));
        const float b = static_cast<float>(std::clamp(p.T, 0.0, 100.0));
        switch (side) {
            case sdNoA:
                return {.C = 0, .T = b};
            case sdNoB:
                return {.C = a, .T = 0};
            case sdNoC:
                break;
        }
        // On the side without C, B is the float difference 100.0f - a, not 100 - A worked in
        // double and rounded afterwards.
        return {.C = a, .T = 100.0f - a};
    }

    pd2c::TSplinePoint Stored(TDataPoint p, const TMetric& metric) const {
        if (!std::isfinite(p.C) || !std::isfinite(p.T)) {
            throw EEdit("a point must have finite contents of A and B");
        }
        // A point exactly on a side passes this test and keeps its values.
        if (p.C < 0 || p.T < 0 || p.C + p.T > 100) {
            // Outside: the nearest point of the triangle's outline, as the screen shows it.
            TNearest<TDataPoint> nearest(std::numeric_limits<double>::infinity());
            for (const auto& [side, from, to] : Sides()) {
                nearest.Offer(metric.Pixels(p, metric.NearestOnSegment(p, from, to)),
                              OnSide(side, metric.NearestOnSegment(p, from, to)));
            }
            p = *nearest.Best();
        }
        pd2c::TSplinePoint stored{.X = StoredValue(p.C, 0, 100), .Y = StoredValue(p.T, 0, 100)};
        // StoredValue rounds each coordinate on its own, so the sum can still exceed 100 by a
        // rounding. B is then set to 100 - A in float, and if that is still over, B steps one
        // float toward 0.
        if (static_cast<double>(stored.X) + static_cast<double>(stored.Y) > 100) {
            stored.Y = 100.0f - stored.X;
            if (static_cast<double>(stored.X) + static_cast<double>(stored.Y) > 100) {
                stored.Y = std::nextafter(stored.Y, 0.0f);
            }
        }
        return stored;
    }

    std::optional<TSnap> Snap(TDataPoint p, const TMetric& metric, double tolerance) const {
        TNearest<TDataPoint> corners(tolerance);
        for (const TDataPoint corner : {CornerA, CornerB, CornerC}) {
            corners.Offer(metric.Pixels(p, corner), corner);
        }
        if (corners.Best()) {
            return TSnap{.Point = *corners.Best(), .Kind = snFrameCorner};
        }
        TNearest<TDataPoint> sides(tolerance);
        for (const auto& [side, from, to] : Sides()) {
            // Distance is measured to the nearest point on the side, but the target is OnSide of
            // the pointer itself: the coordinate the side fixes is set, and the other is kept from
            // p.
            sides.Offer(metric.Pixels(p, metric.NearestOnSegment(p, from, to)), OnSide(side, p));
        }
        if (sides.Best()) {
            return TSnap{.Point = *sides.Best(), .Kind = snFrame};
        }
        return std::nullopt;
    }

  private:
    static std::array<std::tuple<TSide, TDataPoint, TDataPoint>, 3> Sides() {
        // Each side is named by the content that is zero along it and is listed with its two end
        // corners; this order decides ties in TNearest.
        return {{{sdNoA, CornerC, CornerB}, {sdNoB, CornerC, CornerA}, {sdNoC, CornerA, CornerB}}};
    }
};

// Entries a polyline takes in the controls' boundary data, after ToRecords splits it.
std::size_t Entries(const TPolyline& line) {
    const std::size_t n = line.Points.size();
    // A smooth polyline, or one of at most two vertices, takes its vertex count plus one entry. A
    // straight polyline of n vertices becomes n - 1 two-vertex records of three entries each. For
    // example, five vertices take 6 entries when smooth and 12 when straight.
    return line.Smooth || n <= 2 ? n + 1 : (n - 1) * 3;
}

std::size_t Entries(const std::vector<TPolyline>& lines) {
    std::size_t entries = 0;
    for (const TPolyline& line : lines) {
        entries += Entries(line);
    }
    return entries;
}

// Refuses boundaries the controls could not address; `removed` entries are about to go, `added`
// to come.
void CheckEntries(const std::vector<TPolyline>& lines, std::size_t removed, std::size_t added) {
    // `removed` counts a polyline already in `lines`, so the unsigned subtraction cannot go below
    // zero.
    const std::size_t entries = Entries(lines) - removed + added;
    if (entries > pddata::MaxBoundaryEntries) {
        throw EEdit("the boundaries would take " + std::to_string(entries) + " entries; at most " +
                    std::to_string(pddata::MaxBoundaryEntries) + " are allowed");
    }
}

void CheckLine(const std::vector<TPolyline>& lines, std::size_t line) {
    if (line >= lines.size()) {
        throw EEdit("there is no boundary " + std::to_string(line + 1));
    }
}

void CheckVertex(const std::vector<TPolyline>& lines, TVertexRef vertex) {
    CheckLine(lines, vertex.Line);
    if (vertex.Index >= lines[vertex.Line].Points.size()) {
        throw EEdit("boundary " + std::to_string(vertex.Line + 1) + " has no point " +
                    std::to_string(vertex.Index + 1));
    }
}

// The edits, the same for every frame: the frame holds and snaps the points, the metric
// measures the screen.
template <class Frame>
void AddLineIn(std::vector<TPolyline>& lines, const Frame& frame, const TMetric& metric,
               std::span<const TDataPoint> points, bool smooth) {
    // One point makes no polyline, so fewer than two points are refused before anything is stored.
    if (points.size() < 2) {
        throw EEdit("a boundary needs at least 2 points, not " + std::to_string(points.size()));
    }
    TPolyline line{.Points = {}, .Smooth = smooth};
    line.Points.reserve(points.size());
    // Points are stored into a local polyline, so a throw from Stored or from CheckEntries leaves
    // `lines` untouched.
    for (const TDataPoint& p : points) {
        line.Points.push_back(frame.Stored(p, metric));
    }
    CheckEntries(lines, 0, Entries(line));
    lines.push_back(std::move(line));
}

void DeleteLineIn(std::vector<TPolyline>& lines, std::size_t line) {
    CheckLine(lines, line);
    // Later polylines move down by one, so a TVertexRef held for one of them afterwards points a
    // line off.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
}

template <class Frame>
void MoveVertexIn(std::vector<TPolyline>& lines, const Frame& frame, const TMetric& metric,
                  TVertexRef vertex, TDataPoint to) {
    CheckVertex(lines, vertex);
    // The vertex count stays the same, so no entry check is needed.
    lines[vertex.Line].Points[vertex.Index] = frame.Stored(to, metric);
}

void DeleteVertexIn(std::vector<TPolyline>& lines, TVertexRef vertex) {
    CheckVertex(lines, vertex);
    auto& points = lines[vertex.Line].Points;
    // A polyline of two vertices would be left with one, so the whole polyline goes. Deleting
    // never raises the entry count (a straight polyline going from three vertices to two drops
    // from 6 entries to 3), so no check is needed.
    if (points.size() <= 2) {
        DeleteLineIn(lines, vertex.Line);
        return;
    }
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(vertex.Index));
}

template <class Frame>
void InsertVertexIn(std::vector<TPolyline>& lines, const Frame& frame, const TMetric& metric,
                    TVertexRef after, TDataPoint at) {
    CheckVertex(lines, after);
    // The new point is stored first and a copy is lengthened and counted; only when both pass does
    // the copy replace the original. Index + 1 lets `after` be the last vertex, which appends.
    const pd2c::TSplinePoint stored = frame.Stored(at, metric);
    TPolyline& line = lines[after.Line];
    TPolyline longer = line;
    longer.Points.insert(longer.Points.begin() + static_cast<std::ptrdiff_t>(after.Index + 1),
                         stored);
    CheckEntries(lines, Entries(line), Entries(longer));
    line = std::move(longer);
}

void SetSmoothIn(std::vector<TPolyline>& lines, std::size_t line, bool smooth) {
    CheckLine(lines, line);
    TPolyline& target = lines[line];
    const TPolyline changed{.Points = target.Points, .Smooth = smooth};
    // Only the flag changes, but making a long polyline straight raises its entries, for example
    // from 6 to 12 at five vertices, so the changed copy is counted before the flag is set.
    CheckEntries(lines, Entries(target), Entries(changed));
    target.Smooth = smooth;
}

std::optional<TVertexRef> VertexNearIn(const std::vector<TPolyline>& lines, const TMetric& metric,
                                       TDataPoint p, double tolerance) {
    TNearest<TVertexRef> nearest(tolerance);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& points = lines[l].Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Lines and vertices are scanned in order, so on equal distances the lowest line, then
            // the lowest index, wins.
            nearest.Offer(metric.Pixels(p, Value(points[i])), {.Line = l, .Index = i});
        }
    }
    return nearest.Best();
}

std::optional<TSegmentHit> SegmentNearIn(const std::vector<TPolyline>& lines, const TMetric& metric,
                                         TDataPoint p, double tolerance) {
    TNearest<TSegmentHit> nearest(tolerance);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& points = lines[l].Points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const TDataPoint at =
                metric.NearestOnSegment(p, Value(points[i - 1]), Value(points[i]));
            // At is the unsnapped nearest point on the segment, and From is the segment's first
            // vertex, i - 1.
            nearest.Offer(metric.Pixels(p, at), {.From = {.Line = l, .Index = i - 1}, .At = at});
        }
    }
    return nearest.Best();
}

template <class Frame>
TSnap SnapIn(const std::vector<TPolyline>& lines, const Frame& frame, const TMetric& metric,
             TDataPoint p, double tolerance, std::optional<TVertexRef> moving) {
    // Targets come as the floats the records hold, so a snapped point is stored as exactly the
    // value it met.
    TNearest<TDataPoint> ends(tolerance);
    TNearest<TDataPoint> vertices(tolerance);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& points = lines[l].Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TVertexRef ref{.Line = l, .Index = i};
            // The dragged vertex is skipped so that it cannot snap onto its own old place.
            if (moving && *moving == ref) {
                continue;
            }
            const TDataPoint target = Value(points[i]);
            // Line ends and interior vertices fill separate pools: any end within tolerance wins
            // over a nearer interior vertex, and any vertex wins over the frame.
            const bool end = i == 0 || i + 1 == points.size();
            (end ? ends : vertices).Offer(metric.Pixels(p, target), target);
        }
    }
    if (ends.Best()) {
        return {.Point = *ends.Best(), .Kind = snLineEnd};
    }
    if (vertices.Best()) {
        return {.Point = *vertices.Best(), .Kind = snVertex};
    }
    if (const auto framed = frame.Snap(p, metric, tolerance)) {
        return *framed;
    }
    // With nothing in range, the pointer's own point comes back unchanged.
    return {.Point = p, .Kind = snNone};
}

}  // namespace

void AddLine(TEditDocument& document, std::span<const TDataPoint> points, bool smooth) {
    // Edits store points with the default pixel scale; the limits frame does not use the metric in
    // Stored.
    AddLineIn(document.Lines, TLimitsFrame(document.Diagram), BinaryMetric({}), points, smooth);
}

void DeleteLine(TEditDocument& document, std::size_t line) {
    DeleteLineIn(document.Lines, line);
}

void MoveVertex(TEditDocument& document, TVertexRef vertex, TDataPoint to) {
    MoveVertexIn(document.Lines, TLimitsFrame(document.Diagram), BinaryMetric({}), vertex, to);
}

void DeleteVertex(TEditDocument& document, TVertexRef vertex) {
    DeleteVertexIn(document.Lines, vertex);
}

void InsertVertex(TEditDocument& document, TVertexRef after, TDataPoint at) {
    InsertVertexIn(document.Lines, TLimitsFrame(document.Diagram), BinaryMetric({}), after, at);
}

void SetSmooth(TEditDocument& document, std::size_t line, bool smooth) {
    SetSmoothIn(document.Lines, line, smooth);
}

std::optional<TVertexRef> VertexNear(const TEditDocument& document, TDataPoint p, TPixelScale scale,
                                     double tolerance) {
    // Queries measure with the caller's scale, so the tolerance stays a fixed number of screen
    // pixels at any zoom.
    return VertexNearIn(document.Lines, BinaryMetric(scale), p, tolerance);
}

std::optional<TSegmentHit> SegmentNear(const TEditDocument& document, TDataPoint p,
                                       TPixelScale scale, double tolerance) {
    return SegmentNearIn(document.Lines, BinaryMetric(scale), p, tolerance);
}

TSnap Snap(const TEditDocument& document, TDataPoint p, TPixelScale scale, double tolerance,
           std::optional<TVertexRef> moving) {
    return SnapIn(document.Lines, TLimitsFrame(document.Diagram), BinaryMetric(scale), p, tolerance,
                  moving);
}

void AddLine(TTernaryEditDocument& document, std::span<const TDataPoint> points, bool smooth) {
    // Here the default-scale metric decides which side an outside point is projected onto.
    AddLineIn(document.Lines, TTriangleFrame(), TernaryMetric({}), points, smooth);
}

void DeleteLine(TTernaryEditDocument& document, std::size_t line) {
    DeleteLineIn(document.Lines, line);
}

void MoveVertex(TTernaryEditDocument& document, TVertexRef vertex, TDataPoint to) {
    MoveVertexIn(document.Lines, TTriangleFrame(), TernaryMetric({}), vertex, to);
}

void DeleteVertex(TTernaryEditDocument& document, TVertexRef vertex) {
    DeleteVertexIn(document.Lines, vertex);
}

void InsertVertex(TTernaryEditDocument& document, TVertexRef after, TDataPoint at) {
    InsertVertexIn(document.Lines, TTriangleFrame(), TernaryMetric({}), after, at);
}

void SetSmooth(TTernaryEditDocument& document, std::size_t line, bool smooth) {
    SetSmoothIn(document.Lines, line, smooth);
}

std::optional<TVertexRef> VertexNear(const TTernaryEditDocument& document, TDataPoint p,
                                     TPixelScale scale, double tolerance) {
    return VertexNearIn(document.Lines, TernaryMetric(scale), p, tolerance);
}

std::optional<TSegmentHit> SegmentNear(const TTernaryEditDocument& document, TDataPoint p,
                                       TPixelScale scale, double tolerance) {
    return SegmentNearIn(document.Lines, TernaryMetric(scale), p, tolerance);
}

TSnap Snap(const TTernaryEditDocument& document, TDataPoint p, TPixelScale scale, double tolerance,
           std::optional<TVertexRef> moving) {
    // Snapping uses the caller's scale, so the side that an outside point is projected onto when
    // it is later stored can differ from the side chosen here.
    return SnapIn(document.Lines, TTriangleFrame(), TernaryMetric(scale), p, tolerance, moving);
}

}  // namespace pdedit
