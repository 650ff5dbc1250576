#include "pd3c/Pd3cIsotherms.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    for (std::size_t s = 0; s + 1 < n; ++s) {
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
        if (nearest < ShortestLink || nearest > LongestLink) {
            ++chain.Dropped;
        } else {
            std::swap(p[s + 1], p[nearestIndex]);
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
