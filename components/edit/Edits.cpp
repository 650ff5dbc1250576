#include "edit/Edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pdedit {

namespace {

// The float a value is stored as, held within [low, high]: rounding to float may step just past
// a limit that a double holds, so the float is stepped back inside.
float StoredValue(double value, double low, double high) {
    float stored = static_cast<float>(std::clamp(value, low, high));
    if (static_cast<double>(stored) > high) {
        stored = std::nextafter(stored, -std::numeric_limits<float>::infinity());
    }
    if (static_cast<double>(stored) < low) {
        stored = std::nextafter(stored, std::numeric_limits<float>::infinity());
    }
    return stored;
}

pd2c::TSplinePoint Stored(const TEditDocument& document, TDataPoint p) {
    if (!std::isfinite(p.C) || !std::isfinite(p.T)) {
        throw EEdit("a point must have a finite composition and temperature");
    }
    const pddata::TBinaryDiagram& d = document.Diagram;
    return {.X = StoredValue(p.C, d.LowCLimit, d.HighCLimit),
            .Y = StoredValue(p.T, d.LowTLimit, d.HighTLimit)};
}

// Entries a polyline takes in the controls' boundary data, after ToRecords splits it.
std::size_t Entries(const TPolyline& line) {
    const std::size_t n = line.Points.size();
    return line.Smooth || n <= 2 ? n + 1 : (n - 1) * 3;
}

std::size_t Entries(const TEditDocument& document) {
    std::size_t entries = 0;
    for (const TPolyline& line : document.Lines) {
        entries += Entries(line);
    }
    return entries;
}

// Refuses a document whose boundaries the controls could not address; `removed` entries are
// about to go, `added` to come.
void CheckEntries(const TEditDocument& document, std::size_t removed, std::size_t added) {
    const std::size_t entries = Entries(document) - removed + added;
    if (entries > pddata::MaxBoundaryEntries) {
        throw EEdit("the boundaries would take " + std::to_string(entries) + " entries; at most " +
                    std::to_string(pddata::MaxBoundaryEntries) + " are allowed");
    }
}

void CheckLine(const TEditDocument& document, std::size_t line) {
    if (line >= document.Lines.size()) {
        throw EEdit("there is no boundary " + std::to_string(line + 1));
    }
}

void CheckVertex(const TEditDocument& document, TVertexRef vertex) {
    CheckLine(document, vertex.Line);
    if (vertex.Index >= document.Lines[vertex.Line].Points.size()) {
        throw EEdit("boundary " + std::to_string(vertex.Line + 1) + " has no point " +
                    std::to_string(vertex.Index + 1));
    }
}

// Distance in screen pixels.
double Pixels(TDataPoint a, TDataPoint b, TPixelScale scale) {
    return std::hypot((a.C - b.C) / scale.CPerPixel, (a.T - b.T) / scale.TPerPixel);
}

TDataPoint Value(const pd2c::TSplinePoint& p) {
    return {.C = p.X, .T = p.Y};
}

// The point of segment [a, b] nearest to p, nearest as the screen shows it.
TDataPoint NearestOnSegment(TDataPoint p, TDataPoint a, TDataPoint b, TPixelScale scale) {
    const double dx = (b.C - a.C) / scale.CPerPixel;
    const double dy = (b.T - a.T) / scale.TPerPixel;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) {
        return a;
    }
    const double px = (p.C - a.C) / scale.CPerPixel;
    const double py = (p.T - a.T) / scale.TPerPixel;
    const double s = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
    return {.C = a.C + s * (b.C - a.C), .T = a.T + s * (b.T - a.T)};
}

// Keeps the nearest candidate within the tolerance; the first of equals wins.
template <class T>
class TNearest {
  public:
    explicit TNearest(double tolerance) : tolerance_(tolerance) {}
    void Offer(double distance, const T& candidate) {
        if (distance <= tolerance_ && distance < distance_) {
            distance_ = distance;
            best_ = candidate;
        }
    }
    const std::optional<T>& Best() const { return best_; }

  private:
    double tolerance_;
    double distance_ = std::numeric_limits<double>::infinity();
    std::optional<T> best_;
};

}  // namespace

void AddLine(TEditDocument& document, std::span<const TDataPoint> points, bool smooth) {
    if (points.size() < 2) {
        throw EEdit("a boundary needs at least 2 points, not " + std::to_string(points.size()));
    }
    TPolyline line{.Points = {}, .Smooth = smooth};
    line.Points.reserve(points.size());
    for (const TDataPoint& p : points) {
        line.Points.push_back(Stored(document, p));
    }
    CheckEntries(document, 0, Entries(line));
    document.Lines.push_back(std::move(line));
}

void DeleteLine(TEditDocument& document, std::size_t line) {
    CheckLine(document, line);
    document.Lines.erase(document.Lines.begin() + static_cast<std::ptrdiff_t>(line));
}

void MoveVertex(TEditDocument& document, TVertexRef vertex, TDataPoint to) {
    CheckVertex(document, vertex);
    document.Lines[vertex.Line].Points[vertex.Index] = Stored(document, to);
}

void DeleteVertex(TEditDocument& document, TVertexRef vertex) {
    CheckVertex(document, vertex);
    auto& points = document.Lines[vertex.Line].Points;
    if (points.size() <= 2) {
        DeleteLine(document, vertex.Line);
        return;
    }
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(vertex.Index));
}

void InsertVertex(TEditDocument& document, TVertexRef after, TDataPoint at) {
    CheckVertex(document, after);
    const pd2c::TSplinePoint stored = Stored(document, at);
    TPolyline& line = document.Lines[after.Line];
    TPolyline longer = line;
    longer.Points.insert(longer.Points.begin() + static_cast<std::ptrdiff_t>(after.Index + 1),
                         stored);
    CheckEntries(document, Entries(line), Entries(longer));
    line = std::move(longer);
}

void SetSmooth(TEditDocument& document, std::size_t line, bool smooth) {
    CheckLine(document, line);
    TPolyline& target = document.Lines[line];
    const TPolyline changed{.Points = target.Points, .Smooth = smooth};
    CheckEntries(document, Entries(target), Entries(changed));
    target.Smooth = smooth;
}

std::optional<TVertexRef> VertexNear(const TEditDocument& document, TDataPoint p, TPixelScale scale,
                                     double tolerance) {
    TNearest<TVertexRef> nearest(tolerance);
    for (std::size_t l = 0; l < document.Lines.size(); ++l) {
        const auto& points = document.Lines[l].Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            nearest.Offer(Pixels(p, Value(points[i]), scale), {.Line = l, .Index = i});
        }
    }
    return nearest.Best();
}

std::optional<TSegmentHit> SegmentNear(const TEditDocument& document, TDataPoint p,
                                       TPixelScale scale, double tolerance) {
    TNearest<TSegmentHit> nearest(tolerance);
    for (std::size_t l = 0; l < document.Lines.size(); ++l) {
        const auto& points = document.Lines[l].Points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const TDataPoint at =
                NearestOnSegment(p, Value(points[i - 1]), Value(points[i]), scale);
            nearest.Offer(Pixels(p, at, scale), {.From = {.Line = l, .Index = i - 1}, .At = at});
        }
    }
    return nearest.Best();
}

TSnap Snap(const TEditDocument& document, TDataPoint p, TPixelScale scale, double tolerance,
           std::optional<TVertexRef> moving) {
    // Targets come as the floats the records hold, so a snapped point is stored as exactly the
    // value it met.
    TNearest<TDataPoint> ends(tolerance);
    TNearest<TDataPoint> vertices(tolerance);
    for (std::size_t l = 0; l < document.Lines.size(); ++l) {
        const auto& points = document.Lines[l].Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TVertexRef ref{.Line = l, .Index = i};
            if (moving && *moving == ref) {
                continue;
            }
            const TDataPoint target = Value(points[i]);
            const bool end = i == 0 || i + 1 == points.size();
            (end ? ends : vertices).Offer(Pixels(p, target, scale), target);
        }
    }
    if (ends.Best()) {
        return {.Point = *ends.Best(), .Kind = snLineEnd};
    }
    if (vertices.Best()) {
        return {.Point = *vertices.Best(), .Kind = snVertex};
    }

    const pddata::TBinaryDiagram& d = document.Diagram;
    const double lowC = StoredValue(d.LowCLimit, d.LowCLimit, d.HighCLimit);
    const double highC = StoredValue(d.HighCLimit, d.LowCLimit, d.HighCLimit);
    const double lowT = StoredValue(d.LowTLimit, d.LowTLimit, d.HighTLimit);
    const double highT = StoredValue(d.HighTLimit, d.LowTLimit, d.HighTLimit);
    TNearest<TDataPoint> corners(tolerance);
    for (const double c : {lowC, highC}) {
        for (const double t : {lowT, highT}) {
            corners.Offer(Pixels(p, {.C = c, .T = t}, scale), {.C = c, .T = t});
        }
    }
    if (corners.Best()) {
        return {.Point = *corners.Best(), .Kind = snFrameCorner};
    }
    TNearest<TDataPoint> edges(tolerance);
    const TDataPoint lowLeft{.C = lowC, .T = lowT};
    const TDataPoint lowRight{.C = highC, .T = lowT};
    const TDataPoint highLeft{.C = lowC, .T = highT};
    const TDataPoint highRight{.C = highC, .T = highT};
    for (const auto& [a, b, alongC] :
         {std::tuple{lowLeft, lowRight, true}, std::tuple{highLeft, highRight, true},
          std::tuple{lowLeft, highLeft, false}, std::tuple{lowRight, highRight, false}}) {
        const TDataPoint on = NearestOnSegment(p, a, b, scale);
        // The edge's own coordinate is taken exactly; the other stays where the point was, held
        // to the edge's ends.
        const TDataPoint target = alongC ? TDataPoint{.C = std::clamp(p.C, lowC, highC), .T = a.T}
                                         : TDataPoint{.C = a.C, .T = std::clamp(p.T, lowT, highT)};
        edges.Offer(Pixels(p, on, scale), target);
    }
    if (edges.Best()) {
        return {.Point = *edges.Best(), .Kind = snFrame};
    }
    return {.Point = p, .Kind = snNone};
}

}  // namespace pdedit
