// The ternary control's component order: every stored composition and the substances' names
// and molar masses move to the corners the new order gives them, changing back restores them,
// and nothing moves while zoomed in.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pd3c/Pd3cdig.h"
#include "support/TernaryCompositions.h"
#include "support/TernarySample.h"

namespace {

using pd3c::TDataOrientation;
using pd3c::TPD3cDig;

using pd3c_test::AB;
using pd3c_test::LoadEverywhere;
using pd3c_test::ShownMark;

// Tests that changing the ternary control's component order moves stored compositions, substance
// names and molar masses, the shown mark and computed isotherms to their new corners. Each test
// builds a fresh TPD3cDig and sets a starting order. It then loads compositions through
// LoadEverywhere, so the curve and the area list hold the same points. Where the test checks that
// a repaint was requested, it first calls Update. It then calls SetDataOrientation and reads the
// stored values back. A row gives A and B in its From order, and C is 100 minus both.
struct MoveRow {
    const char* Name;
    TDataOrientation From;
    TDataOrientation To;
    AB Before;
    AB After;
};

// (20, 30, 50) and the corners as the orientation table moves them.
const MoveRow MoveRows[] = {
    {"direct to ACB", pd3c::doDirect, pd3c::doACB, {20, 30}, {20, 50}},
    {"direct to BAC", pd3c::doDirect, pd3c::doBAC, {20, 30}, {30, 20}},
    {"direct to CBA", pd3c::doDirect, pd3c::doCBA, {20, 30}, {50, 30}},
    {"direct to BCA", pd3c::doDirect, pd3c::doBCA, {20, 30}, {30, 50}},
    {"direct to CAB", pd3c::doDirect, pd3c::doCAB, {20, 30}, {50, 20}},
    {"BCA to direct", pd3c::doBCA, pd3c::doDirect, {30, 50}, {20, 30}},
    {"ACB to CAB", pd3c::doACB, pd3c::doCAB, {20, 30}, {30, 20}},
    {"corner C to corner B", pd3c::doDirect, pd3c::doACB, {0, 0}, {0, 100}},
    {"pure A under CBA", pd3c::doDirect, pd3c::doCBA, {100, 0}, {0, 0}},
};

class Move : public ::testing::TestWithParam<MoveRow> {};

TEST_P(Move, EveryStoredCompositionTakesItsNewCorners) {
    const MoveRow& row = GetParam();
    TPD3cDig dig;
    dig.SetDataOrientation(row.From);
    // A separator between two copies of the composition.
    LoadEverywhere(dig, {row.Before, {-1, -1}, row.Before});
    dig.SetMarkMode(true);
    dig.MarkedPoint() =
        ShownMark(row.Before.A, row.Before.B, 100 - row.Before.A - row.Before.B, 1450);
    // Update comes before the change so that PaintPending afterwards shows that the change itself
    // asked for a repaint.
    dig.Update();

    dig.SetDataOrientation(row.To);
    EXPECT_EQ(dig.DataOrientation(), row.To);
    EXPECT_TRUE(dig.PaintPending());
    for (const std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(dig.CurveA()[i], row.After.A);
        EXPECT_DOUBLE_EQ(dig.CurveB()[i], row.After.B);
        const pd3c::TTernaryArea& area = dig.AreaList()[i];
        EXPECT_FLOAT_EQ(area.SeedA, static_cast<float>(row.After.A));
        EXPECT_FLOAT_EQ(area.SeedB, static_cast<float>(row.After.B));
        EXPECT_FLOAT_EQ(area.TPoints[0].A, static_cast<float>(row.After.A));
        EXPECT_FLOAT_EQ(area.TPoints[0].B, static_cast<float>(row.After.B));
        // The temperature is expected as 1000 plus the point's index, so the move must leave it
        // untouched.
        EXPECT_EQ(area.TPoints[0].T, 1000 + static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(dig.CurveA()[1], -1) << "separators stay";
    EXPECT_EQ(dig.CurveB()[1], -1);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, row.After.A);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().B, row.After.B);
    // C is checked as well, so all three corners of the mark must move, not just the two stored
    // coordinates.
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().C, 100 - row.After.A - row.After.B);
    EXPECT_EQ(dig.MarkedPoint().T, 1450);
}

INSTANTIATE_TEST_SUITE_P(Orientations, Move, ::testing::ValuesIn(MoveRows),
                         [](const ::testing::TestParamInfo<MoveRow>& row) {
                             // Characters other than letters and digits become underscores, since
                             // test names allow only letters, digits and '_'; "direct to ACB"
                             // becomes direct_to_ACB.
                             std::string name = row.param.Name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(Order, TheMarkTakesItsMirroredCorners) {
    TPD3cDig dig;
    dig.SetMarkMode(true);
    dig.MarkedPoint() = ShownMark(10, 20, 70, 0);
    // CBA swaps A and C, so (10, 20, 70) becomes (70, 20, 10).
    dig.SetDataOrientation(pd3c::doCBA);
    EXPECT_EQ(dig.MarkedPoint().A, 70);
    EXPECT_EQ(dig.MarkedPoint().B, 20);
    EXPECT_EQ(dig.MarkedPoint().C, 10);

    // A hidden mark stays where it is.
    dig.MarkedPoint().Visible = false;
    // Had the hidden mark moved back to the direct order, A would be 10 again.
    dig.SetDataOrientation(pd3c::doDirect);
    EXPECT_EQ(dig.MarkedPoint().A, 70);
}

TEST(Order, EveryChangeAndItsInverseRestoreTheData) {
    // The list covers a corner, a pure substance, fractions, a separator, near-thirds, and values
    // outside 0–100, and each must come back after a round trip.
    const std::vector<AB> compositions = {{20, 30}, {0, 0},         {100, 0},  {12.34f, 56.78f},
                                          {-1, -1}, {33.3f, 33.3f}, {120, -10}};
    // The loops step through the orientation values as integers from doDirect to doCBA, so every
    // pair is tried, including from == to.
    for (int from = pd3c::doDirect; from <= pd3c::doCBA; ++from) {
        for (int to = pd3c::doDirect; to <= pd3c::doCBA; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            TPD3cDig dig;
            dig.SetDataOrientation(static_cast<TDataOrientation>(from));
            LoadEverywhere(dig, compositions);
            const std::vector<double> curveA = dig.CurveA();
            const std::vector<double> curveB = dig.CurveB();
            const auto areas = dig.AreaList();
            dig.SetDataOrientation(static_cast<TDataOrientation>(to));
            dig.SetDataOrientation(static_cast<TDataOrientation>(from));
            for (std::size_t i = 0; i < compositions.size(); ++i) {
                // The curves are doubles and are held to 1e-12, while the area fields are floats
                // and get a looser 1e-5.
                EXPECT_NEAR(dig.CurveA()[i], curveA[i], 1e-12) << i;
                EXPECT_NEAR(dig.CurveB()[i], curveB[i], 1e-12) << i;
                EXPECT_NEAR(dig.AreaList()[i].SeedA, areas[i].SeedA, 1e-5) << i;
                EXPECT_NEAR(dig.AreaList()[i].SeedB, areas[i].SeedB, 1e-5) << i;
                EXPECT_NEAR(dig.AreaList()[i].TPoints[0].A, areas[i].TPoints[0].A, 1e-5) << i;
                EXPECT_NEAR(dig.AreaList()[i].TPoints[0].B, areas[i].TPoints[0].B, 1e-5) << i;
            }
        }
    }
}

TEST(Order, SubstancesTakeTheirNamesAndMolarMassesAlong) {
    struct Row {
        TDataOrientation To;
        std::array<const char*, 3> Names;
        std::array<float, 3> MolMasses;
    };
    const Row rows[] = {
        {pd3c::doCAB, {"SubC", "SubA", "SubB"}, {3, 1, 2}},
        {pd3c::doACB, {"SubA", "SubC", "SubB"}, {1, 3, 2}},
        {pd3c::doBCA, {"SubB", "SubC", "SubA"}, {2, 3, 1}},
        {pd3c::doCBA, {"SubC", "SubB", "SubA"}, {3, 2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Names[0]);
        TPD3cDig dig;
        // Pointers keep the three objects fixed, so the checks show which values moved between
        // objects and which stayed put.
        pd::TSubstance* substances[] = {&dig.SubstanceA(), &dig.SubstanceB(), &dig.SubstanceC()};
        const std::array<std::string, 3> elements = {"Si", "Al", "Ca"};
        for (std::size_t k = 0; k < 3; ++k) {
            substances[k]->SetMolMass(static_cast<float>(k + 1));
            substances[k]->SetElement(elements[k]);
            // Masses 1, 2 and 3 mark each substance's starting slot, so the expected rows can be
            // read as permutations.
            substances[k]->SetElementAtoms(static_cast<std::int32_t>(k));
        }
        dig.SetDataOrientation(row.To);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(substances[k]->Name(), row.Names[k]);
            EXPECT_EQ(substances[k]->BaseName(), row.Names[k]);
            EXPECT_EQ(substances[k]->MolMass(), row.MolMasses[k]);
            // Element and atom count stay with their object, unlike the name, base name and molar
            // mass.
            EXPECT_EQ(substances[k]->Element(), elements[k]) << "stays with its object";
            EXPECT_EQ(substances[k]->ElementAtoms(), static_cast<std::int32_t>(k));
        }
        // Going back to doDirect must restore the starting names and masses from any of the tested
        // orders.
        dig.SetDataOrientation(pd3c::doDirect);
        EXPECT_EQ(dig.SubstanceA().Name(), "SubA");
        EXPECT_EQ(dig.SubstanceB().Name(), "SubB");
        EXPECT_EQ(dig.SubstanceC().Name(), "SubC");
        EXPECT_EQ(dig.SubstanceC().MolMass(), 3.0f);
    }
}

TEST(Order, TheSameOrderChangesNothing) {
    TPD3cDig dig;
    dig.SetDataOrientation(pd3c::doBAC);
    LoadEverywhere(dig, {{20, 30}, {-1, -1}, {40, 40}});
    dig.Update();
    dig.SetDataOrientation(pd3c::doBAC);
    // Setting the order it already has requests no repaint and leaves both the data and the names
    // as they are.
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_EQ(dig.CurveA()[0], 20);
    // The control was fresh when it was first set to BAC, so its A slot holds SubB.
    EXPECT_EQ(dig.SubstanceA().Name(), "SubB");
}

TEST(Order, IsIgnoredWhileZoomedIn) {
    TPD3cDig dig;
    LoadEverywhere(dig, {{20, 30}, {-1, -1}, {40, 40}});
    dig.SubstanceB().SetMolMass(2);
    dig.Update();
    ASSERT_TRUE(dig.ZoomTo({{60, 20, 20}, {20, 60, 20}, {20, 20, 60}}));
    // The name is read after zooming, so the test compares against whatever the zoomed state
    // shows.
    const std::string nameOfA = dig.SubstanceA().Name();
    dig.Update();
    dig.SetDataOrientation(pd3c::doCBA);
    // While zoomed, the request is dropped entirely: the order, the repaint flag, the curves, the
    // areas and the substances are all unchanged.
    EXPECT_EQ(dig.DataOrientation(), pd3c::doDirect);
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_EQ(dig.CurveA()[0], 20);
    EXPECT_EQ(dig.AreaList()[2].SeedA, 40.0f);
    EXPECT_EQ(dig.SubstanceA().Name(), nameOfA);
    EXPECT_EQ(dig.SubstanceB().MolMass(), 2.0f);
}

TEST(Order, ComputedIsothermsMoveAndStayCalculated) {
    TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(600, 480);
    dig.SetDrawIsotherms(true);
    dig.Isotherms().SetMethodStep(1.0f);
    dig.FinishIsotherms();
    // The isotherms must be computed before the order changes; otherwise the later check that they
    // stay calculated would prove nothing.
    ASSERT_TRUE(dig.Isotherms().Calculated());
    // The chains are copied because the control's own chains are rewritten in place by the move.
    const std::vector<pd3c::TIsothermChain> direct(dig.IsothermPoints().begin(),
                                                   dig.IsothermPoints().end());

    dig.SetDataOrientation(pd3c::doBCA);
    EXPECT_TRUE(dig.Isotherms().Calculated());
    std::size_t points = 0;
    for (std::size_t level = 0; level < direct.size(); ++level) {
        const auto& moved = dig.IsothermPoints()[level].Points;
        ASSERT_EQ(moved.size(), direct[level].Points.size());
        for (std::size_t p = 0; p < moved.size(); ++p) {
            // (B, C, A) of the direct order.
            const pd3c::TIsothermPoint& was = direct[level].Points[p];
            EXPECT_EQ(moved[p].A, was.B);
            // The new B is the old C, which is derived as 100 − A − B, so it is compared as a
            // float rather than exactly.
            EXPECT_FLOAT_EQ(moved[p].B, 100 - was.A - was.B);
            ++points;
        }
    }
    // The point count guards against the loops passing with no points to compare.
    EXPECT_GT(points, 100u);
}

}  // namespace
