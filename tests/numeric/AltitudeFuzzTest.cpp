#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>

#include "numeric/Altitude.h"

namespace {

using numeric::AltitudeMaxPoints;
using numeric::TAltitudePoint;

// Seeded random polygons and query points, many of them hostile: NaN, infinities, duplicate and
// nearly coincident vertices, huge and tiny values, every count from -2 to one past the array.
// The caller's array is the only heap block of exactly 12 vertices, so a read past it is an
// AddressSanitizer report; it must come back unchanged. Counts outside 2..12 and query points
// that are not finite give 0. Where every input is finite and moderate the estimate is 0 (none)
// or a blend of the vertex values: feet are accepted only on their edges and midpoints lie
// between their ends, so rounding is the only way out of [min Z, max Z].
TEST(AltitudeFuzz, HostileInputGivesABlendOrZeroAndReadsOnlyTheArray) {
    std::mt19937 random(20261216);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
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
    // Mostly moderate numbers; sometimes a special one, a repeat or a near repeat.
    const auto value = [&](double previous, double low, double high) {
        switch (pick(0, 19)) {
            case 0:
                return specials[pick(0, 9)];
            case 1:
                return previous;
            case 2:
                return previous + 0.05;  // within the edge tolerance
            default:
                return uniform(low, high);
        }
    };

    const auto storage = std::make_unique<TAltitudePoint[][AltitudeMaxPoints]>(1);
    TAltitudePoint(&points)[AltitudeMaxPoints] = storage[0];
    for (int round = 0; round < 6000; ++round) {
        const int n = pick(-2, AltitudeMaxPoints + 1);
        // Either a star-shaped polygon about a centre (a real area) or scattered vertices.
        const bool star = pick(0, 1) == 0;
        const double cx = uniform(-100, 100);
        const double cy = uniform(-100, 100);
        const double radius = std::pow(10.0, uniform(-2, 3));
        TAltitudePoint previous{0, 0, 0};
        for (int i = 0; i < AltitudeMaxPoints; ++i) {
            TAltitudePoint& p = points[i];
            if (star) {
                const double angle = 2 * std::numbers::pi * (i + uniform(0, 0.9)) / 12;
                p.X = cx + radius * uniform(0.3, 1) * std::cos(angle);
                p.Y = cy + radius * uniform(0.3, 1) * std::sin(angle);
                if (pick(0, 30) == 0) {
                    p.X = value(previous.X, -1000, 1000);
                }
            } else {
                p.X = value(previous.X, -1000, 1000);
                p.Y = value(previous.Y, -1000, 1000);
            }
            p.Z = value(previous.Z, -1000, 1000);
            previous = p;
        }
        const double x = pick(0, 15) == 0 ? specials[pick(0, 9)] : cx + uniform(-1.5, 1.5) * radius;
        const double y = pick(0, 15) == 0 ? specials[pick(0, 9)] : cy + uniform(-1.5, 1.5) * radius;

        TAltitudePoint before[AltitudeMaxPoints];
        std::memcpy(before, points, sizeof before);
        const double estimate = numeric::AltitudeValue(n, points, x, y);

        ASSERT_EQ(std::memcmp(before, points, sizeof before), 0) << "round " << round;
        if (n < 2 || n > AltitudeMaxPoints || !std::isfinite(x) || !std::isfinite(y)) {
            ASSERT_EQ(estimate, 0) << "round " << round << ", n = " << n;
            continue;
        }
        bool moderate = std::fabs(x) <= 1e4 && std::fabs(y) <= 1e4;
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (int i = 0; i < n; ++i) {
            const TAltitudePoint& p = points[i];
            moderate =
                moderate && std::fabs(p.X) <= 1e4 && std::fabs(p.Y) <= 1e4 && std::fabs(p.Z) <= 1e4;
            low = std::min(low, p.Z);
            high = std::max(high, p.Z);
        }
        if (moderate && estimate != 0) {
            ASSERT_GE(estimate, low - 1e-3) << "round " << round;
            ASSERT_LE(estimate, high + 1e-3) << "round " << round;
        }
    }
}

}  // namespace
