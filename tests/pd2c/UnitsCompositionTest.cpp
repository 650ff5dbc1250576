/*
 * Checks how the binary control rewrites composition data when the composition unit changes,
 * against conversions computed independently below. A change of basis (mass or mole) converts
 * curve abscissas, the seeds of used areas, the limits and a shown mark. A change of scale
 * (percent or fraction) only rescales the mark. The -1 separators, single-point curves and points
 * off the 0..scale axis keep their numbers. A change while zoomed in is refused, and choosing the
 * current unit does nothing. The fixture makes SiO2 component A and Al2O3 component B, with their
 * molar masses, in mass percent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c_test::MolMassAl2O3;
using pd2c_test::MolMassSiO2;
using pd2c_test::RecordedMessages;

// Reference conversions worked out in plain double precision, independently of the control.
double MassToMole(double w, double scale, double ma, double mb) {
    // Here w is the share of the component with molar mass mb; w / mb and (scale - w) / ma are the
    // moles of each, and their ratio is scaled back to the same basis, so 72 mass % gives about
    // 60.24 mole %.
    return (w / mb) * scale / (w / mb + (scale - w) / ma);
}
double MoleToMass(double x, double scale, double ma, double mb) {
    // This is the inverse of MassToMole: mole shares are weighted by molar mass instead of divided
    // by it, so 60 mole % gives about 71.79 mass %.
    return (x * mb) * scale / (x * mb + (scale - x) * ma);
}

// SiO2 (A) and Al2O3 (B) with their molar masses, in mass percent.
class CompositionUnits : public RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        dig.SubstanceA().SetMolMass(MolMassSiO2);
        dig.SubstanceB().SetMolMass(MolMassAl2O3);
        dig.SetCUnits(pd::cuMassPercents);
    }
    // The spline data takes the index of its final point rather than a count, so three points are
    // stored with last index 2.
    void SetCurves(std::vector<pd2c::TSplinePoint> points) {
        const auto last = static_cast<std::uint16_t>(points.size() - 1);
        dig.SetSplinesData({std::move(points), last});
    }
    pd2c::TPD2cDig dig;
};

// Only the interior points 50 and 72 change; 0 and 100 map onto themselves under both formulas.
// The -1 separator, the off-axis 100.5 and every ordinate keep their numbers.
TEST_F(CompositionUnits, MassToMoleConvertsCurvePoints) {
    SetCurves({{-1, -1}, {0, 1720}, {50, 1800}, {72, 1910}, {100, 2050}, {100.5f, 1}});
    dig.SetCUnits(pd::cuMolPercents);
    const std::vector<double>& x = dig.CurveX();
    EXPECT_EQ(x[0], -1);
    EXPECT_EQ(dig.CurveY()[0], -1);
    EXPECT_EQ(x[1], 0);
    EXPECT_NEAR(x[2], 37.08, 0.005);
    EXPECT_NEAR(x[3], 60.24, 0.005);
    EXPECT_EQ(x[4], 100);
    EXPECT_EQ(x[5], double{100.5f});  // off the axis: unchanged
    EXPECT_NEAR(x[3], MassToMole(72, 100, MolMassSiO2, MolMassAl2O3), 1e-12);
    EXPECT_EQ(dig.CurveY()[3], 1910);
}

TEST_F(CompositionUnits, MoleToMassConvertsCurvePoints) {
    // The curves are set while the control is in mole percent, so the next change reads them as
    // mole values.
    dig.SetCUnits(pd::cuMolPercents);
    SetCurves({{0, 1}, {60, 2}, {100, 3}});
    dig.SetCUnits(pd::cuMassPercents);
    EXPECT_EQ(dig.CurveX()[0], 0);
    EXPECT_NEAR(dig.CurveX()[1], 71.79, 0.005);
    EXPECT_NEAR(dig.CurveX()[1], MoleToMass(60, 100, MolMassSiO2, MolMassAl2O3), 1e-12);
    EXPECT_EQ(dig.CurveX()[2], 100);
}

// The walk ends in mass parts, not mass percent, yet it is compared with the original numbers,
// because a change of scale leaves curves, limits and seeds alone. Float seeds are checked to 1e-6
// relative, doubles to 1e-12. The 0.37 offset moves every seed off its built-in value.
TEST_F(CompositionUnits, RoundTripRestoresCurvesLimitsAndSeeds) {
    dig.SetSplinesData(pd2c_test::BuiltinSplines());
    dig.SetAreas(8);
    const std::vector<pd2c::TPhaseArea> builtinAreas = app::BuiltinDiagramRecords().Areas;
    for (std::size_t i = 0; i < 8; ++i) {
        dig.AreaList()[i].SeedX = builtinAreas[i].SeedX + 0.37f;
    }
    dig.SetLowCLimit(12.5);
    dig.SetHighCLimit(87.25);
    const std::vector<double> before = dig.CurveX();

    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_NE(dig.CurveX()[2], before[2]);
    // When not zoomed, the full-view range reads the same as the current limits.
    EXPECT_EQ(dig.FullLowC(), dig.LowCLimit());
    EXPECT_EQ(dig.FullHighC(), dig.HighCLimit());
    dig.SetCUnits(pd::cuMassParts);

    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(dig.CurveX()[i], before[i], std::abs(before[i]) * 1e-12) << i;
    }
    EXPECT_NEAR(dig.LowCLimit(), 12.5, 12.5 * 1e-12);
    EXPECT_NEAR(dig.HighCLimit(), 87.25, 87.25 * 1e-12);
    for (std::size_t i = 0; i < 8; ++i) {
        const float seed = builtinAreas[i].SeedX + 0.37f;
        EXPECT_NEAR(dig.AreaList()[i].SeedX, seed, seed * 1e-6f) << i;
    }
    EXPECT_TRUE(messages.empty());
}

// With two areas in use, only entries 0 and 1 convert. Entry 2 keeps 72 even though it sits inside
// the range, and a seed of 0 stays 0.
TEST_F(CompositionUnits, SeedsOfUsedAreasConvertWithoutRangeTest) {
    dig.SetAreas(2);
    dig.AreaList()[0].SeedX = 72;
    dig.AreaList()[1].SeedX = 0;
    dig.AreaList()[2].SeedX = 72;
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_EQ(dig.AreaList()[0].SeedX,
              static_cast<float>(MassToMole(72, 100, MolMassSiO2, MolMassAl2O3)));
    EXPECT_EQ(dig.AreaList()[1].SeedX, 0.0f);
    EXPECT_EQ(dig.AreaList()[2].SeedX, 72.0f);
}

// Limits of 50 and 72 convert like curve points, to 37.08 and 60.24, with no message even though
// they are not checked again.
TEST_F(CompositionUnits, LimitsConvertWithoutValidation) {
    dig.SetLowCLimit(50);
    dig.SetHighCLimit(72);
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_NEAR(dig.LowCLimit(), 37.08, 0.005);
    EXPECT_NEAR(dig.HighCLimit(), 60.24, 0.005);
    EXPECT_EQ(dig.FullLowC(), dig.LowCLimit());
    EXPECT_EQ(dig.FullHighC(), dig.HighCLimit());
    EXPECT_TRUE(messages.empty());
}

// A curve whose last index is 0 is left unconverted.
TEST_F(CompositionUnits, SinglePointCurveIsNotConverted) {
    SetCurves({{50, 1800}});
    ASSERT_EQ(dig.CurveLastIndex(), 0);
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_EQ(dig.CurveX()[0], 50);
}

// Going from mole percent to mole parts divides only the mark by 100 (35 becomes 0.35). The curve
// point, the seed and the low limit keep their numbers, and a repaint is still scheduled. Going
// back multiplies the mark by 100.
TEST_F(CompositionUnits, PercentAndFractionOfOneBasisOnlyRescaleTheMark) {
    dig.SetCUnits(pd::cuMolPercents);
    SetCurves({{0, 1}, {35, 2}, {100, 3}});
    dig.SetAreas(1);
    dig.AreaList()[0].SeedX = 40;
    dig.SetLowCLimit(10);
    dig.SetMarkMode(true);
    dig.MarkedPoint().Visible = true;
    dig.MarkedPoint().A = 35;
    dig.Update();

    dig.SetCUnits(pd::cuMolParts);
    EXPECT_EQ(dig.CScale(), 1);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, 0.35);
    EXPECT_EQ(dig.CurveX()[1], 35);
    EXPECT_EQ(dig.AreaList()[0].SeedX, 40.0f);
    EXPECT_EQ(dig.LowCLimit(), 10);
    EXPECT_TRUE(dig.PaintPending());

    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_EQ(dig.CScale(), 100);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, 35);
}

// Both the basis and the scale change here. The mark first becomes the fraction 0.35, then
// converts with scale 1 to about 0.4775 mass parts.
TEST_F(CompositionUnits, MarkGoesToFractionThenToTheOtherBasis) {
    dig.SetCUnits(pd::cuMolPercents);
    dig.SetMarkMode(true);
    dig.MarkedPoint().Visible = true;
    dig.MarkedPoint().A = 35;
    dig.SetCUnits(pd::cuMassParts);
    EXPECT_EQ(dig.CScale(), 1);
    EXPECT_NEAR(dig.MarkedPoint().A, MoleToMass(0.35, 1, MolMassSiO2, MolMassAl2O3), 1e-12);
    EXPECT_NEAR(dig.MarkedPoint().A, 0.4775, 0.0005);
}

// The mark converts only when mark mode is on and the mark is visible; each case uses a fresh
// control.
TEST_F(CompositionUnits, HiddenMarkIsNotConverted) {
    struct MarkCase {
        bool MarkMode;
        bool Visible;
    };
    for (const MarkCase& c : {MarkCase{false, true}, MarkCase{true, false}}) {
        pd2c::TPD2cDig other;
        other.SetMarkMode(c.MarkMode);
        other.MarkedPoint().Visible = c.Visible;
        other.MarkedPoint().A = 35;
        other.SetCUnits(pd::cuMassParts);
        EXPECT_EQ(other.MarkedPoint().A, 35) << c.MarkMode << c.Visible;
    }
}

// Messages are cleared after zooming so that only those from the refused change would count. The
// unit, the curve, the zoomed limit and the full range are unchanged, and no repaint is scheduled.
TEST_F(CompositionUnits, NothingChangesWhileZoomed) {
    SetCurves({{0, 1}, {72, 2}});
    pd2c_test::ZoomInTo(dig, 30, 40, 200, 300);
    dig.Update();
    messages.clear();
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_EQ(dig.CUnits(), pd::cuMassPercents);
    EXPECT_EQ(dig.CurveX()[1], 72);
    EXPECT_EQ(dig.LowCLimit(), 30);
    EXPECT_EQ(dig.FullHighC(), 100);
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CompositionUnits, SameUnitDoesNothing) {
    dig.Update();
    dig.SetCUnits(pd::cuMassPercents);
    EXPECT_FALSE(dig.PaintPending());
}

}  // namespace
