// The temperature inside an area: the models a control keeps give, digit for digit, what the
// altitude method and a fit redone for every composition give, and an area without a
// meaningful surface gives no temperature.

#include <gtest/gtest.h>

#include <cstring>

#include "numeric/Polynoms.h"
#include "pd3c/Pd3cTemperature.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernaryReference.h"
#include "support/TernarySample.h"

namespace {

using pd3c_test::AltitudePerCall;
using pd3c_test::FitPerCall;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(AreaTemperatures, KeptModelsGiveThePerCallDigitsOnTheWholeSampleGrid) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    // The sample's fields hold 8, 10 and 10 points, each enough for a surface.
    for (int k = 0; k < 3; ++k) {
        const pd3c::TTernaryArea& area = dig.AreaList()[static_cast<std::size_t>(k)];
        int compared = 0;
        // Every composition of the 1 % grid for the fit; every 2 % for the slower altitude.
        for (int b = 1; b < 100; ++b) {
            for (int c = 1; b + c < 100; ++c) {
                const double a = 100 - b - c;
                const std::optional<double> fit = dig.PolynomialTemperature(k, a, b);
                const std::optional<double> perCall = FitPerCall(area, a, b);
                ASSERT_EQ(fit.has_value(), perCall.has_value()) << k << ": " << a << ", " << b;
                if (fit) {
                    ASSERT_TRUE(SameBits(*fit, *perCall)) << k << ": " << a << ", " << b;
                }
                if (b % 2 == 0 && c % 2 == 0) {
                    ASSERT_TRUE(
                        SameBits(dig.AltitudeTemperature(k, a, b), AltitudePerCall(area, a, b)))
                        << k << ": " << a << ", " << b;
                }
                ++compared;
            }
        }
        EXPECT_EQ(compared, 4851);
    }
}

TEST(AreaTemperatures, AModelFollowsItsAreasPoints) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    pd3c::TTernaryArea& area = dig.AreaList()[0];
    const double before = *dig.PolynomialTemperature(0, 60, 10);
    const double altitudeBefore = dig.AltitudeTemperature(0, 60, 10);
    area.TPoints[5].T += 40;
    EXPECT_NE(*dig.PolynomialTemperature(0, 60, 10), before);
    EXPECT_TRUE(SameBits(*dig.PolynomialTemperature(0, 60, 10), *FitPerCall(area, 60, 10)));
    EXPECT_TRUE(SameBits(dig.AltitudeTemperature(0, 60, 10), AltitudePerCall(area, 60, 10)));
    EXPECT_NE(dig.AltitudeTemperature(0, 60, 10), altitudeBefore);

    // The triangulation follows too, and stays exact at the moved point.
    const pd3c::TTernaryTPoint& moved = area.TPoints[5];
    EXPECT_NEAR(*dig.TriangulatedTemperature(0, moved.A, moved.B), moved.T, 1e-6);
    area.TPoints[5].A += 2;
    EXPECT_NEAR(*dig.TriangulatedTemperature(0, moved.A, moved.B), moved.T, 1e-6);
}

// Which diagonal of four points is the Delaunay one depends on true distances: a square in
// (A, B) percent is a rhombus on the triangle as drawn, with angles of 60 and 120 degrees, and
// its short diagonal joins the 120-degree corners. Across the rhombus the temperature runs
// along that diagonal.
TEST(AreaTemperatures, TheTriangulationIsTakenOnTheTriangleAsDrawn) {
    pd3c::TTernaryArea area;
    area.TPointCount = 4;
    area.TPoints[0] = {20, 20, 1000};
    area.TPoints[1] = {30, 20, 2000};
    area.TPoints[2] = {30, 30, 1000};
    area.TPoints[3] = {20, 30, 2000};
    pd3c::TAreaTemperatures temperatures;
    temperatures.Update(0, area);
    // (30, 20) and (20, 30) are the 120-degree corners: the centre lies on their edge.
    EXPECT_NEAR(*temperatures.Triangulated(0, 25, 25), 2000, 1e-9);
    EXPECT_NEAR(*temperatures.Temperature(pd3c::tcTriangulation, 0, 25, 25), 2000, 1e-9);
}

TEST(AreaTemperatures, NoSurfaceGivesNoTemperature) {
    struct Case {
        const char* what;
        std::uint8_t count;
        bool onOneLine;
        bool hasSurface;
    };
    const Case cases[] = {
        {"five points do not determine six terms", 5, false, false},
        {"six points do", 6, false, true},
        {"ten points fit", 10, false, true},
        {"eleven points do not fit the fit's vectors", 11, false, false},
        {"points all on the base line make the fit singular", 8, true, false},
    };
    for (const Case& c : cases) {
        pd3c::TTernaryArea area;
        area.TPointCount = c.count;
        for (std::size_t i = 0; i < c.count; ++i) {
            const float a = 10 + 5.0f * static_cast<float>(i);
            const float b = c.onOneLine ? 0 : 10 + static_cast<float>((i * 7) % 11) * 3;
            area.TPoints[i] = {a, b, 1500 + static_cast<std::int32_t>(i * 13 % 40)};
        }
        pd3c::TAreaTemperatures temperatures;
        temperatures.Update(0, area);
        EXPECT_EQ(temperatures.Polynomial(0, 30, 25).has_value(), c.hasSurface) << c.what;
    }
}

TEST(AreaTemperatures, AnAreaThatIsNoneOfTheSixteenHasNoTemperature) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    for (const int k : {-1, 16, 1000}) {
        EXPECT_EQ(dig.AltitudeTemperature(k, 30, 30), 0) << k;
        EXPECT_FALSE(dig.PolynomialTemperature(k, 30, 30)) << k;
        EXPECT_FALSE(dig.TriangulatedTemperature(k, 30, 30)) << k;
    }
}

}  // namespace
