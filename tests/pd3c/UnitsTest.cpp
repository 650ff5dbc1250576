// The ternary control's composition units: the caption and scale of each unit, the conversion of
// every stored composition when the basis changes between mole and mass, the corners renamed
// while zoomed in, and the caches (temperature models, computed isotherms) after a conversion.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "diagram/Units.h"
#include "pd3c/Pd3cdig.h"
#include "support/RecordedMessages.h"
#include "support/TernaryCompositions.h"
#include "support/TernarySample.h"

namespace {

using pd3c::TPD3cDig;

using pd3c_test::AB;
using pd3c_test::LoadEverywhere;
using pd3c_test::ShownMark;

// Reads boundary entry i as an (A, B) pair from the parallel CurveA and CurveB arrays; the tests
// load composition i into entry i, so the index matches the load order.
AB Curve(const TPD3cDig& dig, std::size_t i) {
    return {dig.CurveA()[i], dig.CurveB()[i]};
}

// Reads the seed of area i, where LoadEverywhere put composition i.
AB Seed(const TPD3cDig& dig, std::size_t i) {
    return {dig.AreaList()[i].SeedA, dig.AreaList()[i].SeedB};
}

// Reads only the first temperature point of area i, the one the tests load composition i into.
AB TPoint(const TPD3cDig& dig, std::size_t i) {
    return {dig.AreaList()[i].TPoints[0].A, dig.AreaList()[i].TPoints[0].B};
}

// Checks each coordinate on its own, so a failure names the object through `what` and the
// coordinate that is off.
void ExpectNear(const AB& actual, const AB& expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.A, expected.A, tolerance) << what << " A";
    EXPECT_NEAR(actual.B, expected.B, tolerance) << what << " B";
}

// Sets the molar masses of A, B and C in that order; most tests use 10, 20, 40 so the expected
// values below work out as simple fractions.
void SetMolMasses(TPD3cDig& dig, float a, float b, float c) {
    dig.SubstanceA().SetMolMass(a);
    dig.SubstanceB().SetMolMass(b);
    dig.SubstanceC().SetMolMass(c);
}

using UnitsFixture = pd_test::RecordedMessages;

// ---- Captions and scales ---------------------------------------------------------------------

TEST_F(UnitsFixture, EachUnitHasItsCaptionAndScale) {
    // Expected caption and scale per unit: percent units scale by 100, fractions by 1.
    struct Row {
        pd::TCUnits Units;
        const char* Caption;
        double Scale;
    };
    // Consecutive rows always differ from the unit before them, and the first differs from the
    // fresh control's mole percents, so every SetCUnits in the loop is a real change that must
    // request a paint.
    const Row rows[] = {
        {pd::cuMolParts, "Мольная доля", 1},
        {pd::cuMassPercents, "Массовая доля,  %", 100},
        {pd::cuMassParts, "Массовая доля", 1},
        {pd::cuMolPercents, "Мольная доля, %", 100},
    };
    TPD3cDig dig;
    // Clears the paint the fresh control requests, so PaintPending afterwards reflects only the
    // unit change.
    dig.Update();
    // The current unit: nothing happens, and the caption of a fresh control stays.
    dig.SetCUnits(pd::cuMolPercents);
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_EQ(dig.CompCaption(), "Mole Fraction in %");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Caption);
        dig.SetCUnits(row.Units);
        EXPECT_EQ(dig.CUnits(), row.Units);
        EXPECT_EQ(dig.CompCaption(), row.Caption);
        EXPECT_EQ(dig.CScale(), row.Scale);
        EXPECT_TRUE(dig.PaintPending());
        // After painting, setting the same unit again must leave no paint pending.
        dig.Update();
        dig.SetCUnits(row.Units);
        EXPECT_FALSE(dig.PaintPending()) << "unchanged";
    }
}

// ---- Conversion of the stored compositions --------------------------------------------------

// With molar masses 10, 20, 40 each composition goes from mass to mole percent as a boundary
// entry (converted only within 0..100) and as a seed and a temperature point (converted
// whatever they hold).
struct ConversionRow {
    // The composition as loaded, in mass percent.
    const char* Name;
    AB Mass;
    // Expected boundary entry after conversion: entries outside 0..100 stay as they were.
    AB CurveMole;
    // Expected seed and temperature point after conversion. Example for the separator: (-1, -1,
    // 102) mass over 10, 20, 40 gives -0.1, -0.05, 2.55 mol, sum 2.4, so A = -10 / 2.4 = -25/6.
    AB PointMole;
};

// Example for the first row: 40/10 + 40/20 + 20/40 = 6.5 mol, so A = 400 / 6.5 = 800/13 and B =
// 200 / 6.5 = 400/13.
const ConversionRow ConversionRows[] = {
    {"(40, 40, 20)", {40, 40}, {800.0 / 13, 400.0 / 13}, {800.0 / 13, 400.0 / 13}},
    {"pure A", {100, 0}, {100, 0}, {100, 0}},
    {"pure B", {0, 100}, {0, 100}, {0, 100}},
    {"pure C", {0, 0}, {0, 0}, {0, 0}},
    {"separator", {-1, -1}, {-1, -1}, {-25.0 / 6, -25.0 / 12}},
    {"off the diagram", {120, -10}, {120, -10}, {1200 / 11.25, -50 / 11.25}},
};

TEST_F(UnitsFixture, MassToMoleConvertsEveryStoredComposition) {
    TPD3cDig dig;
    // Switching to mass before anything is loaded converts nothing, so the loaded compositions
    // count as mass percents.
    dig.SetCUnits(pd::cuMassPercents);
    SetMolMasses(dig, 10, 20, 40);
    std::vector<AB> compositions;
    for (const ConversionRow& row : ConversionRows) {
        compositions.push_back(row.Mass);
    }
    LoadEverywhere(dig, compositions);

    // The only basis change in this test; everything checked below comes from this one call.
    dig.SetCUnits(pd::cuMolPercents);
    for (std::size_t i = 0; i < std::size(ConversionRows); ++i) {
        const ConversionRow& row = ConversionRows[i];
        SCOPED_TRACE(row.Name);
        // Boundary entries are held to 1e-12, while seeds and temperature points get 1e-5, since
        // the seeds compare against float values elsewhere (see SeedA == 40.0f below).
        ExpectNear(Curve(dig, i), row.CurveMole, 1e-12, "boundary");
        ExpectNear(Seed(dig, i), row.PointMole, 1e-5, "seed");
        ExpectNear(TPoint(dig, i), row.PointMole, 1e-5, "temperature point");
        // The temperature LoadEverywhere gave entry i must survive: conversion touches only A and
        // B.
        EXPECT_EQ(dig.AreaList()[i].TPoints[0].T, 1000 + static_cast<std::int32_t>(i));
    }
}

TEST_F(UnitsFixture, MoleToMassAndBackReturnsTheCompositions) {
    const std::vector<AB> mole = {{800.0 / 13, 400.0 / 13}, {100, 0}, {12.5, 62.5}, {0, 0}};
    // Example for the third row: 12.5·10 + 62.5·20 + 25·40 = 125 + 1250 + 1000 = 2375, so A =
    // 12500/2375 and B = 125000/2375.
    const std::vector<AB> mass = {{40, 40}, {100, 0}, {12500.0 / 2375, 125000.0 / 2375}, {0, 0}};
    TPD3cDig dig;
    SetMolMasses(dig, 10, 20, 40);
    LoadEverywhere(dig, mole);
    // The boundary entries start from 32-bit values; keep what they really hold.
    std::vector<AB> start;
    for (std::size_t i = 0; i < mole.size(); ++i) {
        // Captured after loading, not taken from `mole`, so the round trip compares against the
        // stored values rather than the ideal doubles.
        start.push_back(Curve(dig, i));
    }

    dig.SetCUnits(pd::cuMassPercents);
    for (std::size_t i = 0; i < mass.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Curve(dig, i), mass[i], 1e-5, "boundary");
        ExpectNear(Seed(dig, i), mass[i], 1e-5, "seed");
        ExpectNear(TPoint(dig, i), mass[i], 1e-5, "temperature point");
    }
    dig.SetCUnits(pd::cuMolPercents);
    for (std::size_t i = 0; i < mole.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Curve(dig, i), start[i], 1e-5, "boundary");
        ExpectNear(Seed(dig, i), mole[i], 1e-5, "seed");
        ExpectNear(TPoint(dig, i), mole[i], 1e-5, "temperature point");
    }
}

// A change of basis and of scale at once: the data are converted from mole to mass, while the
// scale only changes the display.
TEST_F(UnitsFixture, MolePercentsToMassPartsConvertsAndScalesInOneStep) {
    TPD3cDig dig;
    SetMolMasses(dig, 10, 20, 40);
    LoadEverywhere(dig, {{800.0 / 13, 400.0 / 13}});
    dig.SetCUnits(pd::cuMassParts);
    // Mass parts show fractions, so the scale is 1.
    EXPECT_EQ(dig.CScale(), 1);
    EXPECT_EQ(dig.CompCaption(), "Массовая доля");
    // Stored compositions stay in percent; only the display scale is a fraction.
    ExpectNear(Seed(dig, 0), {40, 40}, 1e-5, "seed");
}

// Within one basis only the scale changes; nothing stored is converted.
TEST_F(UnitsFixture, PercentAndFractionOfOneBasisConvertNothing) {
    const std::pair<pd::TCUnits, pd::TCUnits> changes[] = {
        {pd::cuMolPercents, pd::cuMolParts},
        {pd::cuMolParts, pd::cuMolPercents},
        {pd::cuMassPercents, pd::cuMassParts},
        {pd::cuMassParts, pd::cuMassPercents},
    };
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(testing::Message() << int{from} << " -> " << int{to});
        TPD3cDig dig;
        dig.SetCUnits(from);
        SetMolMasses(dig, 10, 20, 40);
        LoadEverywhere(dig, {{40, 40}, {12.5, 30}});
        dig.SetMarkMode(true);
        // The mark reads in the shown unit, so only its scale changes.
        const double fromScale = pd::CScaleOf(from) / 100;
        const double toScale = pd::CScaleOf(to) / 100;
        // For parts this writes (0.4, 0.4, 0.2); the mark is expected to read (0.4, ·, 0.2) scaled
        // to the target unit afterwards.
        dig.MarkedPoint() = ShownMark(40 * fromScale, 40 * fromScale, 20 * fromScale, 900);
        dig.SetCUnits(to);
        for (std::size_t i = 0; i < 2; ++i) {
            // A tolerance of zero demands exact equality: no conversion may have run even through
            // rounding.
            ExpectNear(Curve(dig, i), i == 0 ? AB{40, 40} : AB{12.5, 30}, 0, "boundary");
            ExpectNear(Seed(dig, i), i == 0 ? AB{40, 40} : AB{12.5, 30}, 0, "seed");
        }
        EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, 40 * toScale);
        EXPECT_DOUBLE_EQ(dig.MarkedPoint().C, 20 * toScale);
        // The mark's temperature is untouched by a rescale.
        EXPECT_EQ(dig.MarkedPoint().T, 900);
    }
}

TEST_F(UnitsFixture, ASingleBoundaryEntryIsNotConverted) {
    TPD3cDig dig;
    SetMolMasses(dig, 10, 20, 40);
    LoadEverywhere(dig, {{40, 40}});
    // CurveLastIndex 0 means exactly one boundary entry is loaded.
    ASSERT_EQ(dig.CurveLastIndex(), 0);
    dig.SetCUnits(pd::cuMassPercents);
    // The lone boundary entry is kept exactly, while the seed of the same composition is still
    // converted.
    ExpectNear(Curve(dig, 0), {40, 40}, 0, "boundary");
    EXPECT_NE(dig.AreaList()[0].SeedA, 40.0f) << "the seed is converted";
}

// Only a mark that is both in mark mode and visible is converted. Example for the shown row: 40/10
// + 40/20 + 20/40 = 6.5 mol gives (800/13, 400/13, 100/13), which sums to 100.
TEST_F(UnitsFixture, TheMarkIsConvertedOnlyWhileShownAndKeepsItsTemperature) {
    struct Row {
        const char* Name;
        bool MarkMode;
        bool Visible;
        std::array<double, 3> Expected;
    };
    // The hidden and not-in-mark-mode rows expect the mass values back unchanged.
    const Row rows[] = {
        {"shown", true, true, {800.0 / 13, 400.0 / 13, 100.0 / 13}},
        {"hidden", true, false, {40, 40, 20}},
        {"not in mark mode", false, true, {40, 40, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD3cDig dig;
        dig.SetCUnits(pd::cuMassPercents);
        SetMolMasses(dig, 10, 20, 40);
        dig.SetMarkMode(row.MarkMode);
        dig.MarkedPoint() = ShownMark(40, 40, 20, 1234.5);
        dig.MarkedPoint().Visible = row.Visible;
        dig.SetCUnits(pd::cuMolPercents);
        EXPECT_NEAR(dig.MarkedPoint().A, row.Expected[0], 1e-12);
        EXPECT_NEAR(dig.MarkedPoint().B, row.Expected[1], 1e-12);
        EXPECT_NEAR(dig.MarkedPoint().C, row.Expected[2], 1e-12);
        EXPECT_EQ(dig.MarkedPoint().T, 1234.5);
    }
}

// ---- Bad molar masses and compositions without a counterpart ---------------------------------

TEST_F(UnitsFixture, RefusedMolarMassesLeaveTheConversionAsBefore) {
    // Zero, negative, NaN, infinite and the smallest subnormal value: each is expected to be
    // refused.
    const float bad[] = {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::denorm_min()};
    // A control that never sees a bad mass; its conversion is the one the refused values must
    // leave in place.
    TPD3cDig reference;
    SetMolMasses(reference, 10, 20, 40);
    LoadEverywhere(reference, {{40, 40}, {25, 25}});
    reference.SetCUnits(pd::cuMassPercents);

    TPD3cDig dig;
    SetMolMasses(dig, 10, 20, 40);
    LoadEverywhere(dig, {{40, 40}, {25, 25}});
    // Each bad value is tried on all three substances in turn, so refusals stack up.
    for (const float mass : bad) {
        dig.SubstanceA().SetMolMass(mass);
        dig.SubstanceB().SetMolMass(mass);
        dig.SubstanceC().SetMolMass(mass);
    }
    // One recorded message per refused call: three substances times each bad value.
    EXPECT_EQ(messages.size(), 3 * std::size(bad));
    EXPECT_EQ(dig.SubstanceB().MolMass(), 20.0f);
    dig.SetCUnits(pd::cuMassPercents);
    for (std::size_t i = 0; i < 2; ++i) {
        // Exact equality holds because both controls convert the same inputs with the same kept
        // masses.
        EXPECT_EQ(dig.CurveA()[i], reference.CurveA()[i]);
        EXPECT_EQ(dig.CurveB()[i], reference.CurveB()[i]);
        EXPECT_EQ(dig.AreaList()[i].SeedA, reference.AreaList()[i].SeedA);
        EXPECT_EQ(dig.AreaList()[i].SeedB, reference.AreaList()[i].SeedB);
    }
}

TEST_F(UnitsFixture, ACompositionWithoutCounterpartStaysAsItWas) {
    // Off the diagram, (100, -100, 100) weighs nothing with these masses: 100 / 1 - 100 / 0.5 +
    // 100 / 1 = 0. Its conversion would be a division by zero.
    TPD3cDig dig;
    dig.SetCUnits(pd::cuMassPercents);
    // With A = C = 1 and B = 0.5, the composition (100, -100, 100) sums to zero weight, as worked
    // out above.
    SetMolMasses(dig, 1, 0.5f, 1);
    LoadEverywhere(dig, {{100, -100}, {40, 40}});
    dig.SetMarkMode(true);
    // The mark carries the same zero-weight composition, so it must also be left as it was.
    dig.MarkedPoint() = ShownMark(100, -100, 100, 700);
    dig.SetCUnits(pd::cuMolPercents);
    ExpectNear(Seed(dig, 0), {100, -100}, 0, "seed");
    ExpectNear(TPoint(dig, 0), {100, -100}, 0, "temperature point");
    EXPECT_EQ(dig.MarkedPoint().A, 100);
    EXPECT_EQ(dig.MarkedPoint().B, -100);
    EXPECT_EQ(dig.MarkedPoint().C, 100);
    // Its neighbours are converted as usual.
    ExpectNear(Seed(dig, 1), {4000.0 / 140, 8000.0 / 140}, 1e-5, "seed 1");
}

// ---- Zoomed in -------------------------------------------------------------------------------

TEST_F(UnitsFixture, WhileZoomedTheCornersAreRenamedInTheNewScale) {
    struct Row {
        pd::TCUnits Units;
        // Each name has one decimal: percents show as 60.0, fractions as 0.6, whatever the basis.
        std::array<const char*, 3> Names;  // bottom-left, apex, bottom-right
    };
    const Row rows[] = {
        {pd::cuMolParts,
         {"SubA-0.6;SubB-0.2;SubC-0.2", "SubA-0.2;SubB-0.6;SubC-0.2",
          "SubA-0.2;SubB-0.2;SubC-0.6"}},
        {pd::cuMassParts,
         {"SubA-0.6;SubB-0.2;SubC-0.2", "SubA-0.2;SubB-0.6;SubC-0.2",
          "SubA-0.2;SubB-0.2;SubC-0.6"}},
        {pd::cuMassPercents,
         {"SubA-60.0;SubB-20.0;SubC-20.0", "SubA-20.0;SubB-60.0;SubC-20.0",
          "SubA-20.0;SubB-20.0;SubC-60.0"}},
    };
    TPD3cDig dig;
    SetMolMasses(dig, 10, 20, 40);
    LoadEverywhere(dig, {{40, 40}});
    // Each corner holds 60 of its own component and 20 of the other two, so the zoomed triangle's
    // corners are upright and renamed after these compositions.
    const pd3c::TZoomCorners window{{60, 20, 20}, {20, 60, 20}, {20, 20, 60}};
    dig.Update();
    // ZoomTo needs a painted control, so the Update above comes first.
    ASSERT_TRUE(dig.ZoomTo(window));
    // Before any unit change the corner names use the default mole percents.
    ASSERT_EQ(dig.SubstanceA().Name(), "SubA-60.0;SubB-20.0;SubC-20.0");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Names[0]);
        // The rows go mole percents → mole parts (scale only), then mole parts → mass parts
        // (basis), then mass parts → mass percents (scale). The names change only with the scale.
        dig.SetCUnits(row.Units);
        EXPECT_EQ(dig.SubstanceA().Name(), row.Names[0]);
        EXPECT_EQ(dig.SubstanceB().Name(), row.Names[1]);
        EXPECT_EQ(dig.SubstanceC().Name(), row.Names[2]);
        // BaseName keeps the substance's own name, which zooming out restores.
        EXPECT_EQ(dig.SubstanceA().BaseName(), "SubA");
        EXPECT_EQ(dig.SubstanceB().BaseName(), "SubB");
        EXPECT_EQ(dig.SubstanceC().BaseName(), "SubC");
        // The window stays where it is, whatever basis the data take.
        EXPECT_EQ(dig.ZoomCornerA().A, 60);
        EXPECT_EQ(dig.ZoomCornerB().B, 60);
        EXPECT_EQ(dig.ZoomCornerC().C, 60);
        EXPECT_EQ(dig.ZoomCornerA().B, 20);
    }
    // The change from mole to mass converted the data all the same: (40, 40, 20) mole percent
    // weigh 400 : 800 : 800.
    ExpectNear(Seed(dig, 0), {20, 40}, 1e-5, "seed");
    // Back to mole: (20, 40, 40) mass over 10, 20, 40 gives 2 : 2 : 1 mol, that is (40, 40, 20).
    dig.SetCUnits(pd::cuMolPercents);
    ExpectNear(Seed(dig, 0), {40, 40}, 1e-5, "seed");
}

// ---- Caches after a conversion ---------------------------------------------------------------

TEST_F(UnitsFixture, TemperatureModelsFollowTheConvertedPoints) {
    // One control looks temperatures up before the conversion, so its models are built from the
    // mass compositions; another only ever sees the converted points. Both must answer alike.
    TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetCUnits(pd::cuMassPercents);
    // Looks up both temperature models of area k at composition (a, b); the polynomial one may
    // give no value, hence the optional.
    const auto lookUp = [](TPD3cDig& d, int k, double a, double b) {
        return std::pair{d.AltitudeTemperature(k, a, b), d.PolynomialTemperature(k, a, b)};
    };
    std::vector<std::pair<double, std::optional<double>>> before;
    for (int k = 0; k < dig.Areas(); ++k) {
        // These lookups build the models on the mass compositions; the conversion below must drop
        // them.
        before.push_back(lookUp(dig, k, 40, 30));
    }
    dig.SetCUnits(pd::cuMolPercents);

    TPD3cDig fresh;
    // The fresh control gets the already converted areas and builds its models only from them.
    fresh.AreaList() = dig.AreaList();
    fresh.SetAreas(dig.Areas());
    bool anyChanged = false;
    for (int k = 0; k < dig.Areas(); ++k) {
        // A grid with steps of 7.5 inside the triangle, where a + b < 95 keeps C above 5.
        for (double a = 5; a < 95; a += 7.5) {
            for (double b = 5; a + b < 95; b += 7.5) {
                SCOPED_TRACE(testing::Message() << "area " << k << " at " << a << ", " << b);
                // Exact equality: stale models left over from the mass data would answer
                // differently.
                EXPECT_EQ(lookUp(dig, k, a, b), lookUp(fresh, k, a, b));
            }
        }
        // Guards against a conversion that moved nothing, since then the comparison above would
        // prove nothing.
        anyChanged = anyChanged || lookUp(dig, k, 40, 30) != before[static_cast<std::size_t>(k)];
    }
    EXPECT_TRUE(anyChanged) << "the conversion moved no temperature point";
}

// A sample with isotherms on at step 1 on a 600×480 canvas. `steps` counts calculation steps so
// tests can tell whether the isotherms were computed again. The callback captures `this`, so the
// object must stay where it was built: a copy would keep counting into the original.
struct SampleWithIsotherms {
    TPD3cDig dig;
    int steps = 0;

    SampleWithIsotherms() {
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(600, 480);
        dig.SetDrawIsotherms(true);
        dig.Isotherms().SetMethodStep(1.0f);
        dig.OnIsothermCalcStep = [this](platform::Control&) { ++steps; };
    }
};

TEST_F(UnitsFixture, ComputedIsothermsAreConvertedAndStayCalculated) {
    SampleWithIsotherms sample;
    TPD3cDig& dig = sample.dig;
    // Runs the isotherm computation to its end, so the chains exist before the basis changes.
    dig.FinishIsotherms();
    ASSERT_TRUE(dig.Isotherms().Calculated());
    // Copied, because IsothermPoints is a view into the control, which the conversion rewrites in
    // place.
    const std::vector<pd3c::TIsothermChain> mole(dig.IsothermPoints().begin(),
                                                 dig.IsothermPoints().end());
    // Long double keeps the reference conversion far more precise than the 1e-4 it is checked
    // against.
    const long double ma = dig.SubstanceA().MolMass();
    const long double mb = dig.SubstanceB().MolMass();
    const long double mc = dig.SubstanceC().MolMass();

    dig.SetCUnits(pd::cuMassParts);
    EXPECT_TRUE(dig.Isotherms().Calculated());
    const std::span<const pd3c::TIsothermChain> mass = dig.IsothermPoints();
    ASSERT_EQ(mass.size(), mole.size());
    std::size_t points = 0;
    for (std::size_t level = 0; level < mole.size(); ++level) {
        ASSERT_EQ(mass[level].Points.size(), mole[level].Points.size());
        // Conversion keeps the Dropped flag of each chain as it was.
        EXPECT_EQ(mass[level].Dropped, mole[level].Dropped);
        for (std::size_t p = 0; p < mole[level].Points.size(); ++p) {
            const long double a = mole[level].Points[p].A * ma;
            const long double b = mole[level].Points[p].B * mb;
            // C is the remainder to 100; each component's mass is its mole percent times its molar
            // mass, and the mass percent is its share of the total.
            const long double c = (100.0L - mole[level].Points[p].A - mole[level].Points[p].B) * mc;
            EXPECT_NEAR(mass[level].Points[p].A, static_cast<double>(100 * a / (a + b + c)), 1e-4);
            EXPECT_NEAR(mass[level].Points[p].B, static_cast<double>(100 * b / (a + b + c)), 1e-4);
            ++points;
        }
    }
    // More than 100 points checked, so the comparison covers real chains and not an empty set.
    EXPECT_GT(points, 100u);

    // The next paint draws the converted chains without computing them again.
    const int steps = sample.steps;
    dig.Update();
    EXPECT_EQ(sample.steps, steps);
    EXPECT_TRUE(dig.Isotherms().Calculated());
}

// A change in the middle of an isotherm computation: the rows still to come would be scanned on a
// picture of the compositions before the change, so the computation starts again and ends with
// the chains the changed data give.
TEST_F(UnitsFixture, AChangeDuringAnIsothermComputationComputesAfresh) {
    struct Row {
        const char* Name;
        std::function<void(TPD3cDig&)> Change;
    };
    const Row rows[] = {
        {"basis", [](TPD3cDig& d) { d.SetCUnits(pd::cuMassPercents); }},
        {"order", [](TPD3cDig& d) { d.SetDataOrientation(pd3c::doCAB); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The reference: the change comes before the first paint, so the isotherms are computed
        // once on the changed data.
        SampleWithIsotherms changedFirst;
        row.Change(changedFirst.dig);
        changedFirst.dig.Update();

        SampleWithIsotherms changedDuring;
        TPD3cDig& dig = changedDuring.dig;
        // Replaces the counter from the constructor but keeps counting into the same field; the
        // change hits on the 30th step, in the middle of the computation.
        dig.OnIsothermCalcStep = [&](platform::Control&) {
            if (++changedDuring.steps == 30) {
                row.Change(dig);
            }
        };
        // A restarted computation needs further paints; four is the limit before the test gives
        // up.
        for (int paint = 0; paint < 4 && dig.PaintPending(); ++paint) {
            dig.Update();
        }
        // All work must be finished within those paints.
        EXPECT_FALSE(dig.PaintPending());
        EXPECT_TRUE(dig.Isotherms().Calculated());
        ASSERT_EQ(dig.IsothermPoints().size(), changedFirst.dig.IsothermPoints().size());
        for (std::size_t level = 0; level < dig.IsothermPoints().size(); ++level) {
            // Chains must match exactly those of the reference.
            EXPECT_EQ(dig.IsothermPoints()[level], changedFirst.dig.IsothermPoints()[level])
                << "level " << level;
        }
    }
}

// ---- Round trips ------------------------------------------------------------------------------

// Everything the two writers rewrite, as it stands.
struct Snapshot {
    std::vector<double> CurveA;
    std::vector<double> CurveB;
    // A copy of the area list, taken by value so later changes to the control leave it as it was.
    std::array<pd3c::TTernaryArea, 16> Areas;
    // Copied out of the control's view for the same reason.
    std::vector<pd3c::TIsothermChain> Isotherms;
    pd::TFullDataPoint Mark;
    std::array<std::string, 3> Names;
    std::array<std::string, 3> BaseNames;
    std::array<float, 3> MolMasses{};

    explicit Snapshot(const TPD3cDig& dig)
        : CurveA(dig.CurveA()),
          CurveB(dig.CurveB()),
          Areas(dig.AreaList()),
          Isotherms(dig.IsothermPoints().begin(), dig.IsothermPoints().end()),
          Mark(dig.MarkedPoint()),
          Names{dig.SubstanceA().Name(), dig.SubstanceB().Name(), dig.SubstanceC().Name()},
          BaseNames{dig.SubstanceA().BaseName(), dig.SubstanceB().BaseName(),
                    dig.SubstanceC().BaseName()},
          MolMasses{dig.SubstanceA().MolMass(), dig.SubstanceB().MolMass(),
                    dig.SubstanceC().MolMass()} {}
};

// The ASSERTs here return only from this helper, so a size mismatch skips the remaining checks but
// not the rest of the test.
void ExpectBackWithin(const Snapshot& now, const Snapshot& start, double tolerance) {
    ASSERT_EQ(now.CurveA.size(), start.CurveA.size());
    for (std::size_t i = 0; i < start.CurveA.size(); ++i) {
        EXPECT_NEAR(now.CurveA[i], start.CurveA[i], tolerance) << "boundary " << i;
        EXPECT_NEAR(now.CurveB[i], start.CurveB[i], tolerance) << "boundary " << i;
    }
    for (std::size_t k = 0; k < start.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = now.Areas[k];
        const pd3c::TTernaryArea& was = start.Areas[k];
        EXPECT_NEAR(area.SeedA, was.SeedA, tolerance) << "seed " << k;
        EXPECT_NEAR(area.SeedB, was.SeedB, tolerance) << "seed " << k;
        for (std::size_t t = 0; t < was.TPoints.size(); ++t) {
            EXPECT_NEAR(area.TPoints[t].A, was.TPoints[t].A, tolerance) << k << "/" << t;
            EXPECT_NEAR(area.TPoints[t].B, was.TPoints[t].B, tolerance) << k << "/" << t;
            // Temperatures must come back exactly; only the compositions may drift within the
            // tolerance.
            EXPECT_EQ(area.TPoints[t].T, was.TPoints[t].T) << k << "/" << t;
        }
    }
    ASSERT_EQ(now.Isotherms.size(), start.Isotherms.size());
    for (std::size_t level = 0; level < start.Isotherms.size(); ++level) {
        const auto& points = now.Isotherms[level].Points;
        const auto& were = start.Isotherms[level].Points;
        ASSERT_EQ(points.size(), were.size()) << "level " << level;
        for (std::size_t p = 0; p < were.size(); ++p) {
            EXPECT_NEAR(points[p].A, were[p].A, tolerance) << level << "/" << p;
            EXPECT_NEAR(points[p].B, were[p].B, tolerance) << level << "/" << p;
        }
    }
    EXPECT_EQ(now.Mark.Visible, start.Mark.Visible);
    EXPECT_NEAR(now.Mark.A, start.Mark.A, tolerance);
    EXPECT_NEAR(now.Mark.B, start.Mark.B, tolerance);
    EXPECT_NEAR(now.Mark.C, start.Mark.C, tolerance);
    EXPECT_EQ(now.Mark.T, start.Mark.T);
    EXPECT_EQ(now.Names, start.Names);
    EXPECT_EQ(now.BaseNames, start.BaseNames);
    // Molar masses are never written by a conversion, so they must match exactly.
    EXPECT_EQ(now.MolMasses, start.MolMasses);
}

TEST_F(UnitsFixture, RandomChangesOfUnitAndOrderReturnEverythingWhenUndone) {
    SampleWithIsotherms sample;
    TPD3cDig& dig = sample.dig;
    // Realistic, uneven molar masses, so each basis change really moves the compositions.
    SetMolMasses(dig, 60.0843f, 101.9613f, 56.0774f);
    dig.SetMarkMode(true);
    dig.MarkedPoint() = ShownMark(31.25, 27.5, 41.25, 1187.25);
    dig.FinishIsotherms();
    ASSERT_TRUE(dig.Isotherms().Calculated());
    // Isotherms are already computed here. Any later computation would raise the counter.
    const int steps = sample.steps;
    const Snapshot start(dig);

    // Each step remembers what it replaced, so that the walk can be undone step by step.
    struct Step {
        bool Units;
        int Before;
    };
    // A fixed seed makes the walk the same on every run.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> kind(0, 1);
    // Values 0..3 are cast straight to TCUnits, and 0..5 below to TDataOrientation.
    std::uniform_int_distribution<int> unit(0, 3);
    std::uniform_int_distribution<int> order(0, 5);
    std::vector<Step> walk;
    int basisChanges = 0;
    for (int i = 0; i < 24; ++i) {
        if (kind(random) == 0) {
            const pd::TCUnits before = dig.CUnits();
            const auto next = static_cast<pd::TCUnits>(unit(random));
            // Only changes between mole and mass count, since only these convert data.
            basisChanges += pd::BasisChange(before, next) != pd::bcNone ? 1 : 0;
            walk.push_back({true, before});
            dig.SetCUnits(next);
        } else {
            walk.push_back({false, dig.DataOrientation()});
            dig.SetDataOrientation(static_cast<pd3c::TDataOrientation>(order(random)));
        }
        // A paint after each step, so any recomputation of the isotherms would show in the
        // counter.
        dig.Update();
    }
    ASSERT_GE(basisChanges, 4) << "the walk should change the basis a few times";
    // Undone in reverse order, each step restoring the value it replaced.
    for (auto step = walk.rbegin(); step != walk.rend(); ++step) {
        if (step->Units) {
            dig.SetCUnits(static_cast<pd::TCUnits>(step->Before));
        } else {
            dig.SetDataOrientation(static_cast<pd3c::TDataOrientation>(step->Before));
        }
        dig.Update();
    }

    // The walk ends at the sample's starting unit and orientation.
    EXPECT_EQ(dig.CUnits(), pd::cuMolPercents);
    EXPECT_EQ(dig.DataOrientation(), pd3c::doDirect);
    EXPECT_TRUE(dig.Isotherms().Calculated());
    EXPECT_EQ(sample.steps, steps) << "the isotherms were never computed again";
    // 1e-4 allows for the rounding that 24 conversions and back can pile up in stored values.
    ExpectBackWithin(Snapshot(dig), start, 1e-4);
}

}  // namespace
