#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "numeric/Spl.h"

namespace {

// Seeded random knots and abscissas, many of them hostile: NaN, infinities, duplicates, huge and
// tiny values, every knot count from 0 to one past the capacity and abscissa counts up to the
// room there is. The routine must answer one of its codes, leave Out untouched unless it
// answers SplineOk, and write nothing outside Out[1..m] (guards around the arrays tell).
TEST(SplineFuzz, HostileInputGivesACodeAndStaysInItsArrays) {
    std::mt19937 random(20261215);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::denorm_min(),
                               0.0,
                               -0.0,
                               1e-300,
                               1e300};
    const auto value = [&](double previous) {
        switch (pick(0, 9)) {
            case 0:
                return specials[pick(0, 9)];
            case 1:
                return previous;  // a duplicate
            case 2:
                return previous + 0.05;  // closer than the spline takes
            default:
                return std::uniform_real_distribution<double>(-1000, 1000)(random);
        }
    };

    constexpr int kRoom = 100;  // abscissas, as the curves layer provides
    constexpr double kGuard = 12345.678;
    for (int round = 0; round < 20000; ++round) {
        double X[numeric::SplineMaxKnots + 1] = {};
        double Y[numeric::SplineMaxKnots + 1] = {};
        const int n = pick(-1, numeric::SplineMaxKnots + 1);
        double x = 0;
        const bool sorted = pick(0, 2) != 0;
        for (int i = 1; i <= std::min(n, numeric::SplineMaxKnots); ++i) {
            x = sorted ? x + std::uniform_real_distribution<double>(0.2, 50)(random) : value(x);
            if (pick(0, 20) == 0) {
                x = value(x);
            }
            X[i] = x;
            Y[i] = value(Y[i - 1]);
        }
        const int m = pick(-2, kRoom);
        // Out and T with a guard element on either side of the room m + 1 they must have.
        std::array<double, kRoom + 3> out;
        std::array<double, kRoom + 3> t;
        out.fill(kGuard);
        t.fill(kGuard);
        for (int i = 1; i <= m; ++i) {
            t[static_cast<std::size_t>(i) + 1] = value(t[static_cast<std::size_t>(i)]);
        }
        const std::array<double, kRoom + 3> tBefore = t;
        std::uint8_t err = 255;
        numeric::CubicSpline(n, X, Y, err, out.data() + 1, t.data() + 1, m);

        ASSERT_LE(err, numeric::SplineTooFewKnots) << "round " << round;
        EXPECT_EQ(out[0], kGuard) << "round " << round;
        EXPECT_EQ(out[1], kGuard) << "round " << round << ": Out[0] is not to be written";
        for (std::size_t i = static_cast<std::size_t>(std::max(m, 0)) + 2; i < out.size(); ++i) {
            ASSERT_EQ(out[i], kGuard) << "round " << round << ": written past Out[m]";
        }
        for (std::size_t i = 0; i < t.size(); ++i) {
            ASSERT_TRUE(t[i] == tBefore[i] || (std::isnan(t[i]) && std::isnan(tBefore[i])))
                << "round " << round << ": T changed";
        }
        if (err != numeric::SplineOk) {
            for (int i = 1; i <= m; ++i) {
                ASSERT_EQ(out[static_cast<std::size_t>(i) + 1], kGuard)
                    << "round " << round << ": Out written though the code is " << int(err);
            }
        }
        if (n <= 1) {
            EXPECT_EQ(err, numeric::SplineTooFewKnots) << "round " << round;
        }
    }
}

}  // namespace
