#include "pd3c/Pd3cIsothermGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Rounding.h"

namespace pd3c {

namespace {

// An edge of the lattice, named by its first end (i, s) and its direction: towards (i, s + 1),
// (i + 1, s) or (i + 1, s + 1). Rows and points stay below 4096 (the finest step has 399 rows).
enum TEdgeDirection : std::uint32_t { edAlongRow = 0, edDownLeft = 1, edDownRight = 2 };

constexpr std::uint32_t EdgeId(int i, int s, TEdgeDirection direction) {
    return ((static_cast<std::uint32_t>(i) << 12 | static_cast<std::uint32_t>(s)) << 2) | direction;
}

struct TEdgeEnds {
    int I0, S0, I1, S1;
};

TEdgeEnds EdgeEnds(std::uint32_t id) {
    const int s = static_cast<int>((id >> 2) & 0xFFF);
    const int i = static_cast<int>(id >> 14);
    switch (id & 3) {
        case edAlongRow:
            return {i, s, i, s + 1};
        case edDownLeft:
            return {i, s, i + 1, s};
        default:
            return {i, s, i + 1, s + 1};
    }
}

// A closed line round one grid point crosses the six edges that meet there.
constexpr std::size_t PointsRoundOneGridPoint = 6;

// A segment of one cell between the crossings on two of its edges.
struct TSegment {
    std::array<std::uint32_t, 2> Edges;
    std::int8_t Area;
};

struct TCorner {
    int I, S;
};

// A level to contour and the place its segments go.
struct TLevel {
    double Value;
    std::size_t Index;
};

// The segments the levels make in the cell of the three corners; the corners' edges are named as
// the lattice names them. A level crosses the cell when it lies above its coolest corner and at
// or below its hottest; `levels` are in ascending order.
template <class Emit>
void ContourCell(const TIsothermGrid& grid, const std::array<TCorner, 3>& corners,
                 const std::array<std::uint32_t, 3>& edges, std::span<const TLevel> levels,
                 Emit&& emit) {
    // edges[k] joins corners[k] and corners[(k + 1) % 3].
    std::array<double, 3> t{};
    std::int8_t area = -1;
    for (std::size_t k = 0; k < 3; ++k) {
        const TGridSample& at = grid.At(corners[k].I, corners[k].S);
        if (!at.HasTemperature || at.Area < 0 || (k > 0 && at.Area != area)) {
            return;
        }
        area = at.Area;
        t[k] = at.T;
    }
    const double coolest = std::min({t[0], t[1], t[2]});
    const double hottest = std::max({t[0], t[1], t[2]});
    auto level = std::upper_bound(levels.begin(), levels.end(), coolest,
                                  [](double v, const TLevel& l) { return v < l.Value; });
    for (; level != levels.end() && level->Value <= hottest; ++level) {
        std::array<std::uint32_t, 2> crossed{};
        std::size_t n = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            if ((t[k] >= level->Value) != (t[(k + 1) % 3] >= level->Value)) {
                crossed[n++] = edges[k];
            }
        }
        emit(level->Index, TSegment{crossed, area});
    }
}

// Every segment of the levels in the strip between rows i and i + 1.
template <class Emit>
void ContourStrip(const TIsothermGrid& grid, int i, std::span<const TLevel> levels, Emit&& emit) {
    for (int s = 1; s <= i - 1; ++s) {
        // Upright: apex (i, s), base (i + 1, s)-(i + 1, s + 1).
        ContourCell(
            grid, {{{i, s}, {i + 1, s}, {i + 1, s + 1}}},
            {EdgeId(i, s, edDownLeft), EdgeId(i + 1, s, edAlongRow), EdgeId(i, s, edDownRight)},
            levels, emit);
        if (s <= i - 2) {
            // Upside down: (i, s)-(i, s + 1) on top, (i + 1, s + 1) below.
            ContourCell(
                grid, {{{i, s}, {i, s + 1}, {i + 1, s + 1}}},
                {EdgeId(i, s, edAlongRow), EdgeId(i, s + 1, edDownLeft), EdgeId(i, s, edDownRight)},
                levels, emit);
        }
    }
}

// The levels of the chains in ascending order, each with its chain's index.
std::vector<TLevel> SortedLevels(const TIsothermLevels& levels, std::int32_t hotIsotherm,
                                 std::size_t chains) {
    std::vector<TLevel> sorted;
    sorted.reserve(chains);
    for (std::size_t j = 0; j < chains; ++j) {
        sorted.push_back({static_cast<double>(LevelDegrees(levels, hotIsotherm, j)), j});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TLevel& x, const TLevel& y) { return x.Value < y.Value; });
    return sorted;
}

// The segments of every level over the rows scanned so far, level by level.
std::vector<std::vector<TSegment>> ContourGrid(const TIsothermGrid& grid,
                                               std::span<const TLevel> levels, std::size_t count) {
    std::vector<std::vector<TSegment>> segments(count);
    for (int i = 1; i < grid.RowsDone(); ++i) {
        ContourStrip(grid, i, levels,
                     [&](std::size_t j, const TSegment& s) { segments[j].push_back(s); });
    }
    return segments;
}

// Where the level crosses the edge, interpolated from its first end, so that both cells that
// share the edge get the same point to the bit.
TIsothermPoint Crossing(const TIsothermGrid& grid, std::uint32_t edge, double level) {
    const TEdgeEnds e = EdgeEnds(edge);
    const TIsothermLattice& lattice = grid.Lattice();
    const double t0 = grid.At(e.I0, e.S0).T;
    const double t1 = grid.At(e.I1, e.S1).T;
    const double f = (level - t0) / (t1 - t0);
    const double a0 = lattice.PointA(e.I0, e.S0);
    const double b0 = lattice.RowB(e.I0);
    const double a1 = lattice.PointA(e.I1, e.S1);
    const double b1 = lattice.RowB(e.I1);
    return {static_cast<float>(a0 + f * (a1 - a0)), static_cast<float>(b0 + f * (b1 - b0))};
}

// Joins the segments into lines: two segments that cross the same edge follow each other.
std::vector<TIsothermLine> Chain(const TIsothermGrid& grid, const std::vector<TSegment>& segments,
                                 double level) {
    struct TEnd {
        std::uint32_t Edge;
        std::uint32_t Segment;
    };
    std::vector<TEnd> ends;
    ends.reserve(2 * segments.size());
    for (std::uint32_t k = 0; k < segments.size(); ++k) {
        ends.push_back({segments[k].Edges[0], k});
        ends.push_back({segments[k].Edges[1], k});
    }
    std::sort(ends.begin(), ends.end(), [](const TEnd& x, const TEnd& y) {
        return x.Edge != y.Edge ? x.Edge < y.Edge : x.Segment < y.Segment;
    });
    constexpr std::uint32_t None = 0xFFFFFFFF;
    // The neighbour of each segment across each of its two edges.
    std::vector<std::array<std::uint32_t, 2>> next(segments.size(), {None, None});
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        if (ends[k].Edge != ends[k + 1].Edge) {
            continue;
        }
        const std::uint32_t p = ends[k].Segment;
        const std::uint32_t q = ends[k + 1].Segment;
        next[p][segments[p].Edges[0] == ends[k].Edge ? 0 : 1] = q;
        next[q][segments[q].Edges[0] == ends[k].Edge ? 0 : 1] = p;
        ++k;
    }

    std::vector<bool> used(segments.size(), false);
    std::vector<TIsothermLine> lines;
    // Follows the segments from `first`, entering it through its end `entry`.
    const auto follow = [&](std::uint32_t first, int entry) {
        TIsothermLine line;
        line.Area = segments[first].Area;
        line.Points.push_back(Crossing(grid, segments[first].Edges[entry], level));
        std::uint32_t current = first;
        int in = entry;
        for (;;) {
            used[current] = true;
            const std::uint32_t exitEdge = segments[current].Edges[1 - in];
            const std::uint32_t after = next[current][1 - in];
            if (after == first) {
                line.Closed = true;
                break;
            }
            line.Points.push_back(Crossing(grid, exitEdge, level));
            if (after == None || used[after]) {
                break;
            }
            in = segments[after].Edges[0] == exitEdge ? 0 : 1;
            current = after;
        }
        lines.push_back(std::move(line));
    };
    // Open lines first, each from an end no other segment continues; what is left is closed.
    for (std::uint32_t k = 0; k < segments.size(); ++k) {
        if (!used[k] && (next[k][0] == None || next[k][1] == None)) {
            follow(k, next[k][0] == None ? 0 : 1);
        }
    }
    for (std::uint32_t k = 0; k < segments.size(); ++k) {
        if (!used[k]) {
            follow(k, 0);
        }
    }
    // A closed line round a single grid point is the estimate's noise at that point, not an
    // isotherm a reader could follow.
    std::erase_if(lines, [](const TIsothermLine& line) {
        return line.Closed && line.Points.size() <= PointsRoundOneGridPoint;
    });
    return lines;
}

}  // namespace

TIsothermLattice::TIsothermLattice(float methodStep)
    : step_(methodStep), gridSteps_(platform::RoundEven(100 / static_cast<double>(methodStep))) {}

double TIsothermLattice::RowB(int i) const {
    return static_cast<double>(100 - i * step_);
}

double TIsothermLattice::PointA(int i, int s) const {
    return static_cast<double>(100 - (100 - i * step_) - s * step_);
}

TIsothermGrid::TIsothermGrid(float methodStep) : methodStep_(methodStep), lattice_(methodStep) {
    samples_.reserve(lattice_.Points());
}

void TIsothermGrid::AddRow(std::span<const TGridSample> samples) {
    ++rowsDone_;
    const std::size_t count = static_cast<std::size_t>(std::max(rowsDone_ - 1, 0));
    samples_.insert(samples_.end(), samples.begin(),
                    samples.begin() + static_cast<std::ptrdiff_t>(std::min(count, samples.size())));
    samples_.resize(TIsothermLattice::Index(rowsDone_ + 1, 1));
}

std::span<const TGridSample> TIsothermGrid::Row(int i) const {
    return std::span<const TGridSample>(samples_).subspan(TIsothermLattice::Index(i, 1),
                                                          static_cast<std::size_t>(i - 1));
}

std::int32_t LevelDegrees(const TIsothermLevels& levels, std::int32_t hotIsotherm, std::size_t j) {
    if (j >= static_cast<std::size_t>(std::max(levels.Count, 0))) {
        return hotIsotherm;
    }
    return static_cast<std::int32_t>(levels.Low +
                                     static_cast<std::int64_t>(j) * IsothermLevelSpacing);
}

std::vector<TIsothermLine> ContourLevel(const TIsothermGrid& grid, double level) {
    const std::array<TLevel, 1> levels{{{level, 0}}};
    return Chain(grid, ContourGrid(grid, levels, 1).front(), level);
}

void AddStripSegments(const TIsothermGrid& grid, int i, const TIsothermLevels& levels,
                      std::int32_t hotIsotherm, std::span<TIsothermChain> chains) {
    if (i < 1 || i >= grid.RowsDone()) {
        return;
    }
    const std::vector<TLevel> sorted = SortedLevels(levels, hotIsotherm, chains.size());
    ContourStrip(grid, i, sorted, [&](std::size_t j, const TSegment& s) {
        const double level = LevelDegrees(levels, hotIsotherm, j);
        chains[j].Lines.push_back(
            {{Crossing(grid, s.Edges[0], level), Crossing(grid, s.Edges[1], level)},
             false,
             s.Area});
    });
}

void AddRowToChains(const TIsothermLattice& lattice, int row, std::span<const TGridSample> samples,
                    const TIsothermLevels& levels, std::int32_t hotIsotherm, int error,
                    std::span<TIsothermChain> chains) {
    const double b = lattice.RowB(row);
    const auto within = [error](std::int64_t degrees, std::int64_t level) {
        return level - error <= degrees && degrees <= level + error;
    };
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const TGridSample& sample = samples[index];
        if (!sample.HasTemperature) {
            continue;
        }
        const TIsothermPoint point{
            static_cast<float>(lattice.PointA(row, static_cast<int>(index) + 1)),
            static_cast<float>(b)};
        // Levels lie 50 apart and the error is at most 10, so a temperature is near at most one
        // ordinary level: the one it rounds to.
        const std::int64_t offset = std::int64_t{sample.Degrees} - levels.Low;
        const std::int64_t nearest =
            (offset >= 0 ? offset + IsothermLevelSpacing / 2 : offset - IsothermLevelSpacing / 2) /
            IsothermLevelSpacing;
        if (nearest >= 0 && nearest < levels.Count &&
            within(sample.Degrees, levels.Low + nearest * IsothermLevelSpacing)) {
            chains[static_cast<std::size_t>(nearest)].Points.push_back(point);
        }
        if (static_cast<std::size_t>(levels.Count) < chains.size() &&
            within(sample.Degrees, hotIsotherm)) {
            chains[static_cast<std::size_t>(levels.Count)].Points.push_back(point);
        }
    }
}

std::vector<TIsothermChain> MakeChains(const TIsothermGrid& grid, const TIsothermLevels& levels,
                                       std::int32_t hotIsotherm, const TChainMaking& making) {
    std::vector<TIsothermChain> chains(static_cast<std::size_t>(std::max(levels.Count, 0)) + 1);
    if (making.Contours) {
        const std::vector<std::vector<TSegment>> segments =
            ContourGrid(grid, SortedLevels(levels, hotIsotherm, chains.size()), chains.size());
        for (std::size_t j = 0; j < chains.size(); ++j) {
            chains[j].Lines = Chain(grid, segments[j], LevelDegrees(levels, hotIsotherm, j));
        }
        return chains;
    }
    for (int row = 1; row <= grid.RowsDone(); ++row) {
        AddRowToChains(grid.Lattice(), row, grid.Row(row), levels, hotIsotherm, making.Error,
                       chains);
    }
    for (TIsothermChain& chain : chains) {
        CleanChain(chain, making.Cleaning);
    }
    return chains;
}

}  // namespace pd3c
