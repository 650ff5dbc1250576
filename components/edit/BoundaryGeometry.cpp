// Nearest-line queries look through square cells of the grid ring by ring outwards and stop
// once the rings left lie farther away than the best point found; each segment is listed in
// every cell it passes through, its parts beyond the grid in the cells at the grid's edge that
// hold them in. Holding a point inside the grid never moves it farther from a query point inside
// the grid, so the stop stays exact.

#include "edit/BoundaryGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "edit/Regions.h"
#include "edit/TernaryRegions.h"
#include "pd2c/PD2cFieldMap.h"
#include "pd3c/Pd3cLayers.h"

namespace pdedit {

namespace {

constexpr double CellPixels = 16;

int CellCount(int pixels) {
    return static_cast<int>(pixels / CellPixels) + 1;
}

bool Finite(TGridPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

double Distance(TGridPoint a, TGridPoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The point of segment a-b nearest to p, as the fraction along it.
double NearestFraction(TGridPoint p, TGridPoint a, TGridPoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) {
        return 0;
    }
    return std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
}

TGridPoint Along(TGridPoint a, TGridPoint b, double f) {
    return {a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f};
}

double Cross(TGridPoint o, TGridPoint a, TGridPoint b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// Where segments p1-p2 and q1-q2 cross, each passing strictly from one side of the other to the
// other side; touching and overlapping are not crossing.
std::optional<TGridPoint> ProperCrossing(TGridPoint p1, TGridPoint p2, TGridPoint q1,
                                         TGridPoint q2) {
    const double d1 = Cross(q1, q2, p1);
    const double d2 = Cross(q1, q2, p2);
    const double d3 = Cross(p1, p2, q1);
    const double d4 = Cross(p1, p2, q2);
    if (!(((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
          ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))) {
        return std::nullopt;
    }
    return Along(p1, p2, d1 / (d1 - d2));
}

int CellOf(double v, int cells) {
    if (!(v > 0)) {
        return 0;
    }
    return std::min(static_cast<int>(v / CellPixels), cells - 1);
}

}  // namespace

TBoundaryGeometry::TBoundaryGeometry(const pddata::TBinaryDiagram& records)
    : lowC_(records.LowCLimit),
      highT_(records.HighTLimit),
      cPerPixel_((records.HighCLimit - records.LowCLimit) / RegionGridWidth),
      tPerPixel_((records.HighTLimit - records.LowTLimit) / RegionGridHeight),
      cellColumns_(CellCount(RegionGridWidth)),
      cellRows_(CellCount(RegionGridHeight)) {
    std::vector<std::vector<TSegment>> lines;
    std::vector<std::optional<std::pair<TGridPoint, TGridPoint>>> ends;
    for (const std::vector<pd2c::TSplinePoint>& line : records.Boundaries) {
        std::vector<double> x(line.size());
        std::vector<double> y(line.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            x[i] = line[i].X;
            y[i] = line[i].Y;
        }
        std::vector<TSegment>& segments = lines.emplace_back();
        for (const pd2c::TBoundarySegment& s : pd2c::BoundarySegments({x, y})) {
            segments.push_back({ToGrid({s.C1, s.T1}), ToGrid({s.C2, s.T2})});
        }
        if (!line.empty()) {
            ends.emplace_back(std::in_place, ToGrid({line.front().X, line.front().Y}),
                              ToGrid({line.back().X, line.back().Y}));
        } else {
            ends.emplace_back(std::nullopt);
        }
    }
    const TGridPoint corners[] = {
        {0, 0}, {RegionGridWidth, 0}, {RegionGridWidth, RegionGridHeight}, {0, RegionGridHeight}};
    Build(lines, ends, corners);
}

TBoundaryGeometry::TBoundaryGeometry(const pddata::TTernaryDiagram& records)
    : triangle_(TTernaryRegionMap::GridMapping()) {
    const pd3c::TTriangleRect& tri = triangle_->Tri;
    cellColumns_ = CellCount(tri.Right() + 2);
    cellRows_ = CellCount(tri.Bottom() + 2);
    std::vector<std::vector<TSegment>> lines;
    std::vector<std::optional<std::pair<TGridPoint, TGridPoint>>> ends;
    for (const std::vector<pd3c::TSplinePoint>& line : records.Boundaries) {
        std::vector<double> a(line.size());
        std::vector<double> b(line.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            a[i] = line[i].A;
            b[i] = line[i].B;
        }
        std::vector<TSegment>& segments = lines.emplace_back();
        // The grid's full-view pixels are its own.
        pd3c::TraceCurves(*triangle_, {a, b}, [&](pd::TPixelPoint from, pd::TPixelPoint to) {
            segments.push_back({{from.X, from.Y}, {to.X, to.Y}});
        });
        if (!line.empty()) {
            ends.emplace_back(std::in_place, ToGrid({line.front().A, line.front().B}),
                              ToGrid({line.back().A, line.back().B}));
        } else {
            ends.emplace_back(std::nullopt);
        }
    }
    // The sides through the corners as the mapping places them, so that an end on a side lies
    // on it.
    const TGridPoint corners[] = {ToGrid({100, 0}), ToGrid({0, 100}), ToGrid({0, 0})};
    Build(lines, ends, corners);
}

void TBoundaryGeometry::Build(
    const std::vector<std::vector<TSegment>>& lines,
    const std::vector<std::optional<std::pair<TGridPoint, TGridPoint>>>& ends,
    std::span<const TGridPoint> frame) {
    cells_.assign(static_cast<std::size_t>(cellColumns_) * static_cast<std::size_t>(cellRows_), {});
    for (std::size_t b = 0; b < lines.size(); ++b) {
        const int boundary = static_cast<int>(b);
        boundaryStart_.push_back(segments_.size());
        double arc = 0;
        for (TSegment segment : lines[b]) {
            if (!Finite(segment.A) || !Finite(segment.B)) {
                continue;
            }
            segment.Boundary = boundary;
            segment.Arc = arc;
            arc += Distance(segment.A, segment.B);
            AddSegment(segment);
        }
        boundaryLength_.push_back(arc);
        if (ends[b]) {
            ends_.push_back({boundary, false, ends[b]->first});
            ends_.push_back({boundary, true, ends[b]->second});
        }
    }
    boundaryStart_.push_back(segments_.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        AddSegment({frame[i], frame[(i + 1) % frame.size()], -1, 0});
    }
}

void TBoundaryGeometry::AddSegment(const TSegment& segment) {
    const std::size_t index = segments_.size();
    segments_.push_back(segment);
    const TGridPoint a = segment.A;
    const TGridPoint b = segment.B;
    const double top = std::min(a.Y, b.Y);
    const double bottom = std::max(a.Y, b.Y);
    const int firstRow = CellOf(top, cellRows_);
    const int lastRow = CellOf(bottom, cellRows_);
    // Row by row, the cells the part of the segment in that row's band passes through; the
    // outermost bands reach on past the grid, as CellOf holds points there in them.
    for (int row = firstRow; row <= lastRow; ++row) {
        const double from = row == firstRow ? top : row * CellPixels;
        const double to = row == lastRow ? bottom : (row + 1) * CellPixels;
        double left = std::min(a.X, b.X);
        double right = std::max(a.X, b.X);
        if (a.Y != b.Y) {
            const double x1 = Along(a, b, (from - a.Y) / (b.Y - a.Y)).X;
            const double x2 = Along(a, b, (to - a.Y) / (b.Y - a.Y)).X;
            left = std::max(left, std::min(x1, x2));
            right = std::min(right, std::max(x1, x2));
        }
        const int lastColumn = CellOf(right, cellColumns_);
        for (int column = CellOf(left, cellColumns_); column <= lastColumn; ++column) {
            cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cellColumns_) +
                   static_cast<std::size_t>(column)]
                .push_back(index);
        }
    }
}

template <class Visit>
void TBoundaryGeometry::VisitRing(int cx, int cy, int r, Visit visit) const {
    const auto cell = [&](int x, int y) {
        if (0 <= x && x < cellColumns_ && 0 <= y && y < cellRows_) {
            for (const std::size_t s :
                 cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cellColumns_) +
                        static_cast<std::size_t>(x)]) {
                visit(segments_[s]);
            }
        }
    };
    if (r == 0) {
        cell(cx, cy);
        return;
    }
    for (int x = cx - r; x <= cx + r; ++x) {
        cell(x, cy - r);
        cell(x, cy + r);
    }
    for (int y = cy - r + 1; y <= cy + r - 1; ++y) {
        cell(cx - r, y);
        cell(cx + r, y);
    }
}

std::optional<TNearLine> TBoundaryGeometry::NearestOther(const TLineEnd& end) const {
    if (!Finite(end.Pixel)) {
        return std::nullopt;
    }
    const TGridPoint p = end.Pixel;
    const double endArc = end.Last ? boundaryLength_[static_cast<std::size_t>(end.Boundary)] : 0;
    std::optional<TNearLine> best;
    const auto consider = [&](const TSegment& s) {
        const double f = NearestFraction(p, s.A, s.B);
        const TGridPoint q = Along(s.A, s.B, f);
        const double d = Distance(p, q);
        if (best && d >= best->Distance) {
            return;
        }
        if (s.Boundary == end.Boundary) {
            // Along its own line a point lies about as far from the end as the line runs; only
            // a line that bends back comes much nearer than that.
            const double along = std::abs(s.Arc + f * Distance(s.A, s.B) - endArc);
            if (d >= along / 2) {
                return;
            }
        }
        best = TNearLine{q, d, s.Boundary};
    };
    const int cx = CellOf(p.X, cellColumns_);
    const int cy = CellOf(p.Y, cellRows_);
    const int rings = std::max(cellColumns_, cellRows_);
    for (int r = 0; r <= rings; ++r) {
        VisitRing(cx, cy, r, consider);
        // Whatever lies in the rings further out is at least r whole cells away.
        if (best && best->Distance <= r * CellPixels) {
            break;
        }
    }
    return best;
}

bool TBoundaryGeometry::ReachesAcross(const TLineEnd& end, int other, double reach) const {
    const auto own = static_cast<std::size_t>(end.Boundary);
    const double endArc = end.Last ? boundaryLength_[own] : 0;
    const std::size_t otherFirst =
        other < 0 ? boundaryStart_.back() : boundaryStart_[static_cast<std::size_t>(other)];
    const std::size_t otherLast =
        other < 0 ? segments_.size() : boundaryStart_[static_cast<std::size_t>(other) + 1];
    for (std::size_t i = boundaryStart_[own]; i < boundaryStart_[own + 1]; ++i) {
        const TSegment& s = segments_[i];
        const double from = std::abs(s.Arc - endArc);
        const double to = std::abs(s.Arc + Distance(s.A, s.B) - endArc);
        if (std::min(from, to) > reach) {
            continue;
        }
        for (std::size_t j = otherFirst; j < otherLast; ++j) {
            const TSegment& t = segments_[j];
            if (ProperCrossing(s.A, s.B, t.A, t.B) ||
                Distance(s.A, Along(t.A, t.B, NearestFraction(s.A, t.A, t.B))) == 0 ||
                Distance(s.B, Along(t.A, t.B, NearestFraction(s.B, t.A, t.B))) == 0) {
                return true;
            }
        }
    }
    return false;
}

std::optional<TGridPoint> TBoundaryGeometry::SelfCrossing(int boundary) const {
    const std::size_t first = boundaryStart_[static_cast<std::size_t>(boundary)];
    const std::size_t last = boundaryStart_[static_cast<std::size_t>(boundary) + 1];
    // Segments of no length (repeated vertices) would make neighbours of segments that are not.
    std::vector<std::size_t> order;
    for (std::size_t i = first; i < last; ++i) {
        if (Distance(segments_[i].A, segments_[i].B) > 0) {
            order.push_back(i);
        }
    }
    const std::vector<std::size_t> sequence = order;
    const auto left = [&](std::size_t i) { return std::min(segments_[i].A.X, segments_[i].B.X); };
    const auto right = [&](std::size_t i) { return std::max(segments_[i].A.X, segments_[i].B.X); };
    // Sweep by the left ends: only segments whose x ranges overlap can cross.
    std::vector<std::size_t> rank(last - first);
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        rank[sequence[k] - first] = k;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
    std::optional<TGridPoint> found;
    std::size_t foundRank = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TSegment& s = segments_[order[i]];
        for (std::size_t j = i + 1; j < order.size() && left(order[j]) <= right(order[i]); ++j) {
            const std::size_t a = rank[order[i] - first];
            const std::size_t b = rank[order[j] - first];
            if (a + 1 == b || b + 1 == a) {
                continue;
            }
            const TSegment& t = segments_[order[j]];
            if (const auto crossing = ProperCrossing(s.A, s.B, t.A, t.B)) {
                // The crossing nearest the line's start, whichever the sweep meets first.
                if (std::min(a, b) < foundRank) {
                    foundRank = std::min(a, b);
                    found = crossing;
                }
            }
        }
    }
    return found;
}

bool TBoundaryGeometry::InsidePlot(TGridPoint p) const {
    if (triangle_) {
        // Within the float rounding of an end held onto a side.
        constexpr double Margin = 1e-6;
        const TDataPoint d = ToData(p);
        return d.C >= -Margin && d.T >= -Margin && d.C + d.T <= 100 + Margin;
    }
    return 0 <= p.X && p.X <= RegionGridWidth && 0 <= p.Y && p.Y <= RegionGridHeight;
}

TGridPoint TBoundaryGeometry::ToGrid(TDataPoint p) const {
    if (triangle_) {
        const pd::TPixelPoint q = triangle_->FullPoint(p.C, p.T);
        return {q.X, q.Y};
    }
    return {(p.C - lowC_) / cPerPixel_, (highT_ - p.T) / tPerPixel_};
}

TDataPoint TBoundaryGeometry::ToData(TGridPoint p) const {
    if (triangle_) {
        return TTernaryRegionMap::CompositionAt(p.X, p.Y);
    }
    return {lowC_ + p.X * cPerPixel_, highT_ - p.Y * tPerPixel_};
}

}  // namespace pdedit
