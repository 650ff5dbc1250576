#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>

#include "platform/Rounding.h"

namespace platform {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Rounding, RoundEvenSendsHalvesToTheEvenNeighbourAndSaturates) {
    const struct {
        double value;
        int expected;
    } rows[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {-0.0, 0},
        {-7.2, -7},
        // The largest double below 0.5, and its neighbours around 1.5 and 2.5.
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {1.4999999999999998, 1},
        {2.5000000000000004, 3},
        // The ends of int: halves still go to the even neighbour, beyond them values saturate.
        {2147483646.5, 2147483646},
        {-2147483647.4, -2147483647},
        {2147483647.4, kMax},
        {2147483647.5, kMax},
        {-2147483647.5, kMin},
        {-2147483648.5, kMin},
        // Around 2^52, where the spacing of doubles grows from 0.5 to 1.
        {4503599627370495.5, kMax},
        {-4503599627370495.5, kMin},
        {4503599627370497.0, kMax},
        {1e300, kMax},
        {-1e300, kMin},
        {std::numeric_limits<double>::max(), kMax},
        {kInf, kMax},
        {-kInf, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RoundEven(row.value), row.expected) << std::setprecision(17) << row.value;
    }
}

// The rule written out with floor and the fraction, as RoundEven once computed it.
int FloorBasedRoundEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double whole = fraction < 0.5 ? floor : floor + 1.0;
    if (fraction == 0.5 && std::fmod(floor, 2.0) == 0.0) {
        whole = floor;
    }
    if (whole >= kMax) {
        return kMax;
    }
    return whole <= kMin ? kMin : static_cast<int>(whole);
}

TEST(Rounding, RoundEvenAgreesWithTheFloorBasedRule) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 300000; ++i) {
        double value = 0;
        switch (i % 3) {
            case 0:  // any bit pattern: every exponent, NaN and infinities
                value = std::bit_cast<double>(random());
                break;
            case 1:  // whole numbers and halves across the range of int and a little beyond
                value = static_cast<double>(static_cast<std::int64_t>(random() % (1ULL << 34)) -
                                            (1LL << 33)) /
                        2.0;
                break;
            default:  // 53-bit mantissas scaled to every fraction size
                value = std::ldexp(static_cast<double>(random() >> 11),
                                   -static_cast<int>(random() % 64)) *
                        (random() % 2 == 0 ? 1.0 : -1.0);
                break;
        }
        ASSERT_EQ(RoundEven(value), FloorBasedRoundEven(value))
            << "row {" << std::setprecision(17) << value << ", " << FloorBasedRoundEven(value)
            << "},";
    }
}

TEST(Rounding, TruncGoesTowardsZero) {
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
    EXPECT_EQ(Trunc(-0.9), 0);
    EXPECT_EQ(Trunc(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(Trunc(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(Trunc(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace platform
