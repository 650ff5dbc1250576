#include "pd3c/Pd3cIsotherms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace pd3c {

namespace {

// The first search value of the lowest temperature; a search that finds nothing lower gives 0.
constexpr std::int64_t NoLowest = 5000;
constexpr long double ShortestLink = 0.25L;
constexpr long double LongestLink = 20;
constexpr long double FarthestNeighbour = 100;
// Far wider than the rounding of a square and its root: a squared distance this much above the
// nearest one's square has a root above the nearest distance.
constexpr long double SquareMargin = 1 + 1e-9L;

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

long double SquaredDistance(const TIsothermPoint& p, const TIsothermPoint& q) {
    const long double da = static_cast<long double>(p.A) - q.A;
    const long double db = static_cast<long double>(p.B) - q.B;
    return da * da + db * db;
}

long double Distance(const TIsothermPoint& p, const TIsothermPoint& q) {
    return std::sqrt(SquaredDistance(p, q));
}

// Whether the point after p[s] in the order is taken from the points after it, and which.
struct TLink {
    bool Taken = false;
    std::size_t Index = 0;
};

// A scan of every point after p[s]: the nearest (the last of equally near ones) within
// FarthestNeighbour, taken when its distance lies within the link limits.
TLink NearestAfter(const std::vector<TIsothermPoint>& p, std::size_t s) {
    const std::size_t n = p.size();
    long double nearest = FarthestNeighbour;
    // Beyond this squared distance a point is surely farther than the nearest: the square
    // root is taken only of the points that may tie or win, and compared as before.
    long double beyond = FarthestNeighbour * FarthestNeighbour * SquareMargin;
    std::size_t nearestIndex = s + 1;
    for (std::size_t k = s + 1; k < n; ++k) {
        if (SquaredDistance(p[s], p[k]) > beyond) {
            continue;
        }
        const long double d = Distance(p[s], p[k]);
        if (d <= nearest) {
            nearest = d;
            nearestIndex = k;
            beyond = d * d * SquareMargin;
        }
    }
    return {nearest >= ShortestLink && nearest <= LongestLink, nearestIndex};
}

// Chains up to this length are ordered by scanning: the cells would cost more than they save.
constexpr std::size_t ScannedChainLength = 48;

// The nearest-point search of OrderChain over the points not yet ordered. The points are
// bucketed in square cells and searched ring by ring around the query's cell until no point
// left outside can be as near as the best one, or nearer than LongestLink: a nearer point
// than that is all OrderChain can take, and the winner is picked by the same distances and the
// same tie rule (the last index of equally near ones) as a scan of every point would.
class TNearestSearch {
  public:
    explicit TNearestSearch(const std::vector<TIsothermPoint>& points) : P(points) {
        const std::size_t n = P.size();
        Slots.assign(n, NoSlot);
        bool any = false;
        for (const TIsothermPoint& point : P) {
            if (Gridded(point)) {
                MinA = any ? std::min(MinA, point.A) : point.A;
                MinB = any ? std::min(MinB, point.B) : point.B;
                MaxA = any ? std::max(MaxA, point.A) : point.A;
                MaxB = any ? std::max(MaxB, point.B) : point.B;
                any = true;
            }
        }
        const double width = any ? static_cast<double>(MaxA) - MinA : 0;
        const double height = any ? static_cast<double>(MaxB) - MinB : 0;
        const double count = static_cast<double>(n);
        // A chain's points lie along lines, crowded in few of the cells: cells for several times
        // as many points keep the ones searched round a point nearly empty but for its
        // neighbours.
        const double cells = count * CellsPerPoint;
        Cell =
            std::max({std::sqrt(width * height / cells), std::max(width, height) / cells, MinCell});
        Columns = static_cast<std::int64_t>(width / Cell) + 1;
        Rows = static_cast<std::int64_t>(height / Cell) + 1;
        // One more bucket for the points too far out to be placed reliably: searched always.
        Buckets.resize(static_cast<std::size_t>(Columns * Rows) + 1);
        for (std::size_t i = 0; i < n; ++i) {
            if (Finite(P[i])) {
                Add(i);
            }
        }
    }

    // Takes point i out of the search.
    void Remove(std::size_t i) {
        const std::size_t slot = Slots[i];
        if (slot == NoSlot) {
            return;
        }
        std::vector<std::size_t>& bucket = Buckets[BucketOf(P[i])];
        const std::size_t last = bucket.back();
        bucket[slot] = last;
        Slots[last] = slot;
        bucket.pop_back();
        Slots[i] = NoSlot;
    }

    // The point at index from has moved to index to (whose point left the search).
    void Move(std::size_t from, std::size_t to) {
        const std::size_t slot = Slots[from];
        Slots[to] = slot;
        Slots[from] = NoSlot;
        if (slot != NoSlot) {
            Buckets[BucketOf(P[from])][slot] = to;
        }
    }

    struct TNearest {
        long double Distance = FarthestNeighbour;
        std::size_t Index = 0;
        bool Found = false;
        long double Beyond = LongestLink * LongestLink * SquareMargin;
    };

    // The nearest point in the search to q, when one lies within LongestLink; q is placed.
    TNearest Nearest(const TIsothermPoint& q) const {
        TNearest best;
        Visit(Buckets.back(), q, best);
        const std::int64_t column = ColumnOf(q.A);
        const std::int64_t row = RowOf(q.B);
        const std::int64_t rings = std::max({column, Columns - 1 - column, row, Rows - 1 - row});
        for (std::int64_t r = 0; r <= rings; ++r) {
            VisitRing(column, row, r, q, best);
            // Every point outside the rings searched so far lies more than r cells away.
            const long double outside = static_cast<long double>(r) * Cell - PlacementSlack;
            if (outside > LongestLink || (best.Found && outside > best.Distance)) {
                break;
            }
        }
        return best;
    }

    // Points placed in the cells: finite and near enough to the origin for their cell to be
    // worked out to far better than the slack below.
    static bool Gridded(const TIsothermPoint& p) {
        return std::abs(p.A) <= PlacedExtent && std::abs(p.B) <= PlacedExtent;
    }

  private:
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();
    static constexpr float PlacedExtent = 1e6F;
    static constexpr double MinCell = 1e-3;
    static constexpr double CellsPerPoint = 4;
    static constexpr long double PlacementSlack = 1e-6L;

    static bool Finite(const TIsothermPoint& p) { return std::isfinite(p.A) && std::isfinite(p.B); }

    // The cell along one axis of a coordinate from the axis's lowest one.
    std::int64_t CellAlong(float value, float lowest, std::int64_t cells) const {
        return std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor((static_cast<double>(value) - lowest) / Cell)), 0,
            cells - 1);
    }
    std::int64_t ColumnOf(float a) const { return CellAlong(a, MinA, Columns); }
    std::int64_t RowOf(float b) const { return CellAlong(b, MinB, Rows); }
    std::size_t BucketOf(const TIsothermPoint& p) const {
        if (!Gridded(p)) {
            return Buckets.size() - 1;
        }
        return static_cast<std::size_t>(RowOf(p.B) * Columns + ColumnOf(p.A));
    }

    void Add(std::size_t i) {
        std::vector<std::size_t>& bucket = Buckets[BucketOf(P[i])];
        Slots[i] = bucket.size();
        bucket.push_back(i);
    }

    void Visit(const std::vector<std::size_t>& bucket, const TIsothermPoint& q,
               TNearest& best) const {
        for (const std::size_t k : bucket) {
            // As in the full scan, the root is taken only where it may tie or win.
            if (SquaredDistance(q, P[k]) > best.Beyond) {
                continue;
            }
            const long double d = Distance(q, P[k]);
            if (d <= LongestLink &&
                (!best.Found || d < best.Distance || (d == best.Distance && k > best.Index))) {
                best = {d, k, true, d * d * SquareMargin};
            }
        }
    }

    void VisitCell(std::int64_t column, std::int64_t row, const TIsothermPoint& q,
                   TNearest& best) const {
        if (column >= 0 && column < Columns && row >= 0 && row < Rows) {
            Visit(Buckets[static_cast<std::size_t>(row * Columns + column)], q, best);
        }
    }

    void VisitRing(std::int64_t column, std::int64_t row, std::int64_t r, const TIsothermPoint& q,
                   TNearest& best) const {
        if (r == 0) {
            VisitCell(column, row, q, best);
            return;
        }
        const std::int64_t left = std::max<std::int64_t>(column - r, 0);
        const std::int64_t right = std::min(column + r, Columns - 1);
        for (std::int64_t c = left; c <= right; ++c) {
            VisitCell(c, row - r, q, best);
            VisitCell(c, row + r, q, best);
        }
        const std::int64_t top = std::max<std::int64_t>(row - r + 1, 0);
        const std::int64_t bottom = std::min(row + r - 1, Rows - 1);
        for (std::int64_t w = top; w <= bottom; ++w) {
            VisitCell(column - r, w, q, best);
            VisitCell(column + r, w, q, best);
        }
    }

    const std::vector<TIsothermPoint>& P;
    std::vector<std::size_t> Slots;
    std::vector<std::vector<std::size_t>> Buckets;
    float MinA = 0;
    float MinB = 0;
    float MaxA = 0;
    float MaxB = 0;
    double Cell = 1;
    std::int64_t Columns = 1;
    std::int64_t Rows = 1;
};

// Half of p plus a quarter of each neighbour, worked out in extended precision and stored back
// as the chain's 32-bit coordinates.
TIsothermPoint Smoothed(const TIsothermPoint& before, const TIsothermPoint& p,
                        const TIsothermPoint& after) {
    const auto blend = [](float b, float c, float a) {
        return static_cast<float>(static_cast<long double>(c) / 2 +
                                  (static_cast<long double>(b) + a) / 4);
    };
    return {blend(before.A, p.A, after.A), blend(before.B, p.B, after.B)};
}

}  // namespace

std::int32_t DisplayDegrees(std::int64_t celsius, pd::TTUnits units) {
    switch (units) {
        case pd::tuK:
            return Saturated(celsius + 273);
        case pd::tuF: {
            const long double f = std::nearbyint(static_cast<long double>(celsius) * 1.8L + 32);
            return Saturated(static_cast<std::int64_t>(
                std::clamp<long double>(f, std::numeric_limits<std::int64_t>::min() / 2,
                                        std::numeric_limits<std::int64_t>::max() / 2)));
        }
        case pd::tuC:
            break;
    }
    return Saturated(celsius);
}

double DisplayTemperature(double celsius, pd::TTUnits units) {
    switch (units) {
        case pd::tuK:
            return celsius + 273;
        case pd::tuF:
            return celsius * 1.8 + 32;
        case pd::tuC:
            break;
    }
    return celsius;
}

TIsothermLevels IsothermLevels(std::span<const TTernaryArea, pd::MaxAreas> areas,
                               pd::TTUnits units) {
    std::int64_t lowest = NoLowest;
    std::int64_t highest = 0;
    for (const TTernaryArea& area : areas) {
        for (const TTernaryTPoint& point : area.TPoints) {
            if (point.T != 0) {
                lowest = std::min<std::int64_t>(lowest, point.T);
                highest = std::max<std::int64_t>(highest, point.T);
            }
        }
    }
    if (lowest == NoLowest) {
        lowest = 0;
    }
    const std::int64_t low =
        (DisplayDegrees(lowest, units) / IsothermLevelSpacing + 1) * IsothermLevelSpacing;
    std::int64_t high =
        DisplayDegrees(highest, units) / IsothermLevelSpacing * IsothermLevelSpacing;
    std::int64_t count = (high - low) / IsothermLevelSpacing + 1;
    if (count > MaxIsothermLevels) {
        count = MaxIsothermLevels;
        high = low + (count - 1) * IsothermLevelSpacing;
    }
    return {Saturated(low), Saturated(high), Saturated(std::max<std::int64_t>(count, 0))};
}

void OrderChain(TIsothermChain& chain) {
    std::vector<TIsothermPoint>& p = chain.Points;
    const std::size_t n = p.size();
    std::optional<TNearestSearch> search;
    if (n > ScannedChainLength) {
        search.emplace(p);
    }
    for (std::size_t s = 0; s + 1 < n; ++s) {
        TLink link;
        if (search) {
            search->Remove(s);
        }
        if (search && TNearestSearch::Gridded(p[s])) {
            const TNearestSearch::TNearest nearest = search->Nearest(p[s]);
            link = {nearest.Found && nearest.Distance >= ShortestLink, nearest.Index};
        } else {
            link = NearestAfter(p, s);
        }
        if (!link.Taken) {
            ++chain.Dropped;
        } else if (link.Index != s + 1) {
            if (search) {
                search->Remove(link.Index);
                search->Move(s + 1, link.Index);
            }
            std::swap(p[s + 1], p[link.Index]);
        }
    }
    const std::size_t dropped = std::min<std::size_t>(static_cast<std::size_t>(chain.Dropped), n);
    p.resize(n - dropped);
}

void SmoothChain(std::vector<TIsothermPoint>& points) {
    if (points.size() < 3) {
        return;
    }
    TIsothermPoint before = points[0];
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const TIsothermPoint current = points[i];
        points[i] = Smoothed(before, current, points[i + 1]);
        before = current;
    }
}

void ThinChain(std::vector<TIsothermPoint>& points) {
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    // In the 1-based numbering of the chain: point 1, the even points 2q (q = 1..M) smoothed,
    // point 2M + 1 when n is even, point n.
    const std::size_t m = (n - 1) / 2;
    std::vector<TIsothermPoint> thinned;
    thinned.reserve(m + 3);
    thinned.push_back(points[0]);
    for (std::size_t q = 1; q <= m; ++q) {
        const std::size_t even = 2 * q - 1;  // 0-based index of point 2q
        thinned.push_back(Smoothed(points[even - 1], points[even], points[even + 1]));
    }
    if (n % 2 == 0) {
        thinned.push_back(points[2 * m]);
    }
    thinned.push_back(points[n - 1]);
    points = std::move(thinned);
}

void CleanChain(TIsothermChain& chain, const TChainCleaning& cleaning) {
    OrderChain(chain);
    if (chain.Points.size() < MinPointsToClean) {
        return;
    }
    for (int pass = 0; pass < cleaning.SmoothPasses; ++pass) {
        SmoothChain(chain.Points);
    }
    for (int pass = 0; pass < cleaning.ThinPasses; ++pass) {
        ThinChain(chain.Points);
    }
}

}  // namespace pd3c
