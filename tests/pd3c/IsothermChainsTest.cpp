// The isotherms as data: their levels in the three units, and how a chain of grid points is
// ordered, smoothed and thinned.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "pd3c/Pd3cIsotherms.h"

namespace {

using pd3c::TIsothermChain;
using pd3c::TIsothermPoint;

std::array<pd3c::TTernaryArea, pd::MaxAreas> AreasWithTemperatures(
    std::initializer_list<std::int32_t> temperatures) {
    std::array<pd3c::TTernaryArea, pd::MaxAreas> areas{};
    std::size_t slot = 0;
    for (const std::int32_t t : temperatures) {
        // Spread over records and slots: every slot counts, in use or not.
        areas[slot % pd::MaxAreas].TPoints[slot / pd::MaxAreas].T = t;
        ++slot;
    }
    return areas;
}

TEST(IsothermLevels, SpanTheMultiplesOfFiftyInsideTheDataInTheDisplayUnit) {
    struct Case {
        std::initializer_list<std::int32_t> temperatures;
        pd::TTUnits units;
        std::int32_t low;
        std::int32_t high;
        std::int32_t count;
    };
    const Case cases[] = {
        {{1012, 1500, 1987}, pd::tuC, 1050, 1950, 19},
        // 1285 K and 2260 K.
        {{1012, 1500, 1987}, pd::tuK, 1300, 2250, 20},
        // 1853.6 F rounds to 1854, 3608.6 F to 3609.
        {{1012, 1500, 1987}, pd::tuF, 1900, 3600, 35},
        // Zeros are no temperatures.
        {{0, 1012, 0, 1987}, pd::tuC, 1050, 1950, 19},
        // No temperatures: only the hot isotherm remains.
        {{}, pd::tuC, 50, 0, 0},
        {{}, pd::tuK, 300, 250, 0},
        // One temperature on a multiple of 50 is not a level: the lowest is always passed over.
        {{1500}, pd::tuC, 1550, 1500, 0},
        // Below zero the levels are truncated towards zero, as designed.
        {{-120, -20}, pd::tuC, -50, 0, 2},
        // Nothing below the search's start value of 5000 leaves the lowest at 0.
        {{6000}, pd::tuC, 50, 6000, 120},
    };
    for (const Case& c : cases) {
        const auto areas = AreasWithTemperatures(c.temperatures);
        const pd3c::TIsothermLevels levels = pd3c::IsothermLevels(areas, c.units);
        EXPECT_EQ(levels.Low, c.low) << "case with high " << c.high;
        EXPECT_EQ(levels.High, c.high);
        EXPECT_EQ(levels.Count, c.count);
    }
}

TEST(IsothermLevels, AbsurdTemperaturesCannotAskForMillionsOfLevels) {
    const auto areas = AreasWithTemperatures({-5, std::numeric_limits<std::int32_t>::max()});
    for (const pd::TTUnits units : {pd::tuC, pd::tuK, pd::tuF}) {
        const pd3c::TIsothermLevels levels = pd3c::IsothermLevels(areas, units);
        EXPECT_EQ(levels.Count, pd3c::MaxIsothermLevels);
        EXPECT_EQ(levels.High, levels.Low + (levels.Count - 1) * 50);
    }
}

TEST(IsothermLevels, DisplayDegreesConvertWholeCelsius) {
    EXPECT_EQ(pd3c::DisplayDegrees(1500, pd::tuC), 1500);
    EXPECT_EQ(pd3c::DisplayDegrees(1500, pd::tuK), 1773);
    EXPECT_EQ(pd3c::DisplayDegrees(1500, pd::tuF), 2732);
    EXPECT_EQ(pd3c::DisplayDegrees(-40, pd::tuF), -40);
    EXPECT_EQ(pd3c::DisplayDegrees(1, pd::tuF), 34);  // 33.8
    EXPECT_EQ(pd3c::DisplayDegrees(std::int64_t{1} << 40, pd::tuF),
              std::numeric_limits<std::int32_t>::max());
}

TEST(IsothermChain, OrderingFollowsTheNearestNextPoint) {
    TIsothermChain chain{{{10, 10}, {13, 10}, {11, 10}, {12, 10}, {14, 10}}, 0, {}};
    pd3c::OrderChain(chain);
    EXPECT_EQ(chain.Points,
              (std::vector<TIsothermPoint>{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}));
    EXPECT_EQ(chain.Dropped, 0);
}

TEST(IsothermChain, OrderingRefusesLinksTooShortOrTooLongAndCutsTheEnd) {
    // The second point lies 0.2 from the first: that link is refused and the points stay put;
    // from the second point on the chain goes on. One refusal cuts one point off the end.
    TIsothermChain close{{{10, 10}, {10.2f, 10}, {11, 10}, {12, 10}}, 0, {}};
    pd3c::OrderChain(close);
    EXPECT_EQ(close.Dropped, 1);
    EXPECT_EQ(close.Points, (std::vector<TIsothermPoint>{{10, 10}, {10.2f, 10}, {11, 10}}));

    // The nearest point after the first lies 30 away: refused.
    TIsothermChain far{{{0, 0}, {30, 0}, {31, 0}}, 0, {}};
    pd3c::OrderChain(far);
    EXPECT_EQ(far.Dropped, 1);
    EXPECT_EQ(far.Points, (std::vector<TIsothermPoint>{{0, 0}, {30, 0}}));

    // Exactly 0.25 and exactly 20 are accepted.
    TIsothermChain limits{{{0, 0}, {20, 0}, {0.25f, 0}}, 0, {}};
    pd3c::OrderChain(limits);
    EXPECT_EQ(limits.Dropped, 0);
    EXPECT_EQ(limits.Points, (std::vector<TIsothermPoint>{{0, 0}, {0.25f, 0}, {20, 0}}));
}

TEST(IsothermChain, OfEquallyNearPointsTheLastIsTaken) {
    TIsothermChain chain{{{10, 10}, {11, 10}, {9, 10}, {10, 11}}, 0, {}};
    pd3c::OrderChain(chain);
    EXPECT_EQ(chain.Points[1], (TIsothermPoint{10, 11}));
}

// The ordering as first written: every point after the current one is measured.
TIsothermChain OrderedByScanningAll(TIsothermChain chain) {
    std::vector<TIsothermPoint>& p = chain.Points;
    const std::size_t n = p.size();
    for (std::size_t s = 0; s + 1 < n; ++s) {
        long double nearest = 100;
        std::size_t nearestIndex = s + 1;
        for (std::size_t k = s + 1; k < n; ++k) {
            const long double da = static_cast<long double>(p[s].A) - p[k].A;
            const long double db = static_cast<long double>(p[s].B) - p[k].B;
            const long double d = std::sqrt(da * da + db * db);
            if (d <= nearest) {
                nearest = d;
                nearestIndex = k;
            }
        }
        if (nearest < 0.25L || nearest > 20) {
            ++chain.Dropped;
        } else {
            std::swap(p[s + 1], p[nearestIndex]);
        }
    }
    p.resize(n - std::min<std::size_t>(static_cast<std::size_t>(chain.Dropped), n));
    return chain;
}

// Lattice points in a random order, so that equally near points abound, with repeats (too
// short links), clusters far apart (too long links) and now and then a point that is not
// finite or lies far out.
TIsothermChain RandomLatticeChain(std::mt19937& random) {
    const float spacings[] = {0.25f, 0.5f, 1, 0.1f, 3, 7.5f};
    std::uniform_int_distribution<int> pick(0, 5);
    const float spacing = spacings[pick(random)];
    std::uniform_int_distribution<int> sizes(0, 400);
    const int n = sizes(random);
    std::uniform_int_distribution<int> cell(0, 1 + static_cast<int>(std::sqrt(n) * 1.5));
    std::uniform_int_distribution<int> cluster(0, 3);
    std::uniform_int_distribution<int> odd(0, 60);
    const float unusual[] = {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -3e38f, 2e6f, 1e6f + 5};
    TIsothermChain chain{{}, cluster(random) == 0 ? 1 : 0, {}};
    for (int i = 0; i < n; ++i) {
        TIsothermPoint point{static_cast<float>(cell(random)) * spacing + 5,
                             static_cast<float>(cell(random)) * spacing - 3};
        point.A += static_cast<float>(cluster(random)) * 40;
        if (const int o = odd(random); o < 5) {
            (o % 2 == 0 ? point.A : point.B) = unusual[o];
        }
        chain.Points.push_back(point);
    }
    return chain;
}

bool SameBits(const std::vector<TIsothermPoint>& a, const std::vector<TIsothermPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
        return std::bit_cast<std::uint32_t>(p.A) == std::bit_cast<std::uint32_t>(q.A) &&
               std::bit_cast<std::uint32_t>(p.B) == std::bit_cast<std::uint32_t>(q.B);
    });
}

TEST(IsothermChain, OrderingIsThatOfMeasuringEveryPointAfterTheCurrentOne) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        TIsothermChain chain = RandomLatticeChain(random);
        const TIsothermChain expected = OrderedByScanningAll(chain);
        pd3c::OrderChain(chain);
        EXPECT_EQ(chain.Dropped, expected.Dropped) << "seed " << seed;
        EXPECT_TRUE(SameBits(chain.Points, expected.Points)) << "seed " << seed;
    }
}

TEST(IsothermChain, SmoothingBlendsEachInnerPointWithItsNeighboursAsTheyWere) {
    std::vector<TIsothermPoint> points{{0, 0}, {4, 8}, {8, 0}, {12, 8}};
    pd3c::SmoothChain(points);
    // Point 2: 4/2 + (0 + 8)/4 = 4, 8/2 + 0 = 4; point 3 from the old point 2: 8/2 + (4 + 12)/4.
    EXPECT_EQ(points, (std::vector<TIsothermPoint>{{0, 0}, {4, 4}, {8, 4}, {12, 8}}));
}

std::vector<TIsothermPoint> Line(int n) {
    std::vector<TIsothermPoint> points;
    for (int i = 0; i < n; ++i) {
        points.push_back({static_cast<float>(i), static_cast<float>(i % 2)});
    }
    return points;
}

TEST(IsothermChain, ThinningHalvesTheChain) {
    std::vector<TIsothermPoint> odd = Line(21);
    pd3c::ThinChain(odd);
    ASSERT_EQ(odd.size(), 12U);
    EXPECT_EQ(odd.front(), (TIsothermPoint{0, 0}));
    EXPECT_EQ(odd[1], (TIsothermPoint{1, 0.5f}));  // point 2 smoothed
    EXPECT_EQ(odd.back(), (TIsothermPoint{20, 0}));

    std::vector<TIsothermPoint> even = Line(20);
    pd3c::ThinChain(even);
    ASSERT_EQ(even.size(), 12U);
    EXPECT_EQ(even[10], (TIsothermPoint{18, 0}));  // point 19 unchanged
    EXPECT_EQ(even.back(), (TIsothermPoint{19, 1}));
}

TEST(IsothermChain, CleaningSmoothsAndThinsOnlyChainsOfTenOrMore) {
    const pd3c::TChainCleaning cleaning{3, 1};
    TIsothermChain nine{Line(9), 0, {}};
    pd3c::CleanChain(nine, cleaning);
    EXPECT_EQ(nine.Points, Line(9));

    TIsothermChain ten{Line(10), 0, {}};
    pd3c::CleanChain(ten, cleaning);
    EXPECT_EQ(ten.Points.size(), 7U);
    EXPECT_EQ(ten.Points.front(), (TIsothermPoint{0, 0}));
    EXPECT_NE(ten.Points[1].B, 1.0f);

    // The test is made once, after ordering: 11 points with two refused links leave 9.
    TIsothermChain cut{Line(11), 0, {}};
    cut.Points[1] = {0.1f, 0};
    cut.Points[5] = {4.1f, 0};
    pd3c::CleanChain(cut, cleaning);
    EXPECT_EQ(cut.Dropped, 2);
    EXPECT_EQ(cut.Points.size(), 9U);
}

}  // namespace
