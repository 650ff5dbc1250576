#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using CompositionRange = pd2c_test::RecordedMessages;

// Whatever the sequence of values, the composition range stays ordered within 0..100: a value
// that would meet or pass the other limit is replaced by the other limit -+ 10, held in range.
TEST_F(CompositionRange, NoSequenceOfValuesInvertsOrEmptiesIt) {
    struct Step {
        bool low;
        double value;
    };
    struct Row {
        std::string name;
        std::vector<Step> steps;
        double low;
        double high;
    };
    const std::vector<Row> rows = {
        // The low replacement 5 - 10 is held at 0; -2 is then at or below the low limit 0.
        {"high limit under ten", {{false, 5}, {true, 50}, {false, -2}, {true, -1}}, 0, 10},
        // The high replacement 95 + 10 is held at 100.
        {"low limit over ninety", {{true, 95}, {false, 50}, {true, 104}, {false, 200}}, 90, 100},
        {"infinities", {{false, -Inf}, {true, Inf}, {true, -Inf}, {false, Inf}}, 0, 100},
        {"not a number", {{true, NaN}, {false, NaN}}, 0, 100},
        {"huge values", {{true, 1e300}, {false, -1e300}}, 90, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        for (const Step& step : row.steps) {
            if (step.low) {
                dig.SetLowCLimit(step.value);
            } else {
                dig.SetHighCLimit(step.value);
            }
            ASSERT_LE(0, dig.LowCLimit());
            ASSERT_LT(dig.LowCLimit(), dig.HighCLimit());
            ASSERT_LE(dig.HighCLimit(), 100);
        }
        EXPECT_EQ(dig.LowCLimit(), row.low);
        EXPECT_EQ(dig.HighCLimit(), row.high);
        EXPECT_EQ(dig.FullLowC(), row.low);
        EXPECT_EQ(dig.FullHighC(), row.high);
    }
}

using MolarMasses = pd2c_test::RecordedMessages;

// A molar mass that is not a finite, positive, normal number is refused, and a later mole-mass
// change converts with the old one.
TEST_F(MolarMasses, UnusableValuesAreRefusedWithAMessage) {
    const float bad[] = {0.0f,
                         -0.0f,
                         -60.0f,
                         std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::denorm_min(),
                         1e-40f};
    for (const float value : bad) {
        SCOPED_TRACE(value);
        messages.clear();
        TPD2cDig dig;
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetLowCLimit(20);
        dig.SubstanceB().SetMolMass(value);
        EXPECT_EQ(dig.SubstanceB().MolMass(), pd2c_test::MolMassAl2O3);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("Molar mass must be a positive number:", 0), 0u) << messages[0];
        dig.SetCUnits(pd::cuMolPercents);
        EXPECT_NEAR(dig.LowCLimit(), 12.85, 0.01);  // 20 mass % of Al2O3 in mole %
        EXPECT_EQ(dig.HighCLimit(), 100);
    }
    TPD2cDig dig;
    dig.SubstanceA().SetMolMass(std::numeric_limits<float>::min());  // the smallest normal float
    EXPECT_EQ(dig.SubstanceA().MolMass(), std::numeric_limits<float>::min());
}

// A seed off the axis where the mole-mass formula's denominator vanishes keeps its value
// instead of becoming infinite: w / MB + (100 - w) / MA = 0 at w = 100 MB / (MB - MA).
TEST_F(MolarMasses, AValueTheConversionCannotTakeIsLeftAsItWas) {
    TPD2cDig dig;
    dig.SubstanceA().SetMolMass(60);
    dig.SubstanceB().SetMolMass(100);
    dig.SetCUnits(pd::cuMassPercents);
    dig.SetAreas(2);
    dig.AreaList()[0].SeedX = 250;  // 100 * 100 / 40
    dig.AreaList()[1].SeedX = 50;
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_EQ(dig.AreaList()[0].SeedX, 250);
    EXPECT_NEAR(dig.AreaList()[1].SeedX, 37.5, 1e-5);  // (50 / 100) / (50 / 100 + 50 / 60)
}

// Ranges the setters accept but that no pixel can resolve, and marks far beyond the limits:
// the picture is still drawn, without overflow (the sanitizer run would report it), and a mark
// that cannot be seen draws nothing.
TEST(PixelArithmetic, NarrowRangesAndFarMarksPaintWithoutOverflow) {
    struct Row {
        std::string name;
        double lowC;
        double highC;
        double markA;
    };
    const std::vector<Row> rows = {
        {"one ten-millionth of a percent", 1, 1.0000001, 1},
        {"in the middle", 50.5, 50.5000001, 50.5},
        {"at the bottom of the doubles", 1e-300, 2e-300, 35},
        {"a mark at 1e10 percent", 0, 100, 1e10},
        {"35 percent over a range of 1e-9", 0, 1e-9, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPD2cDig dig;
        dig.SetSize(800, 600);
        dig.SetValuesTable(false);
        dig.SetCoPhasesTable(false);
        dig.SetGridType(pd2c::gtOverAllScale);
        dig.SetCAxisStep(2);
        dig.SetHighCLimit(row.highC);
        dig.SetLowCLimit(row.lowC);
        ASSERT_EQ(dig.LowCLimit(), row.lowC);
        ASSERT_EQ(dig.HighCLimit(), row.highC);
        dig.Update();
        const platform::TBitmap unmarked = dig.Screen();
        const pd2c::TPlotRect& plot = dig.Mapping().Plot;
        EXPECT_EQ(picture_test::At(unmarked, plot.Left + 3, plot.Top + 5), platform::clWhite);
        EXPECT_TRUE(picture_test::IsBlack(unmarked, plot.Left, plot.Top + plot.Height / 2));

        dig.SetMarkMode(true);
        dig.MarkedPoint().A = row.markA;
        dig.MarkedPoint().T = 500;
        dig.MarkedPoint().Visible = true;
        dig.Repaint();
        const int x = dig.Mapping().X(row.markA);
        const bool visible = x >= -5 && x <= dig.Width() + 5;
        EXPECT_EQ(platform::testing::Difference(dig.Screen(), unmarked).empty(), !visible);
    }
}

// What the pointer does far outside, with coordinates at the integer limits.
TEST(PixelArithmetic, PointerEventsAtTheIntegerLimitsAreHarmless) {
    TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetMouseGrid(true);
    dig.SetSize(800, 600);
    dig.Update();
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    for (const auto& [x, y] : {std::pair{lo, lo}, {hi, hi}, {lo, hi}, {hi, 300}, {400, lo}}) {
        dig.MouseMove({}, x, y);
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
        dig.MouseMove(platform::ssLeft, 400, 300);
        dig.MouseUp(platform::mbLeft, {}, x, y);
        dig.MouseDown(platform::mbRight, platform::ssRight, x, y);
        dig.MouseUp(platform::mbRight, {}, x, y);
        dig.MouseMove({}, x, y);
        EXPECT_FALSE(dig.CursorOnArea());
        dig.Update();
    }
}

}  // namespace
