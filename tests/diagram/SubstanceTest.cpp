/*
 * Tests the substance and full data point records: the defaults they start with, and that a
 * substance with no diagram control as owner changes only its name. It also tests the helpers that
 * copy a reading into a mark or clear all or part of one.
 */
#include <gtest/gtest.h>

#include "diagram/Substance.h"
#include "platform/Control.h"

namespace {

TEST(Substance, StartsEmptyWithMolarMassOne) {
    const pd::TSubstance substance;
    EXPECT_EQ(substance.Owner(), nullptr);
    EXPECT_EQ(substance.Name(), "");
    EXPECT_EQ(substance.BaseName(), "");
    EXPECT_EQ(substance.Element(), "");
    EXPECT_EQ(substance.ElementAtoms(), 0);
    EXPECT_EQ(substance.MolMass(), 1.0f);
}

TEST(Substance, WithoutOwnerOnlyNameChanges) {
    pd::TSubstance substance;
    substance.SetName("SiO2");
    EXPECT_EQ(substance.Name(), "SiO2");
    EXPECT_EQ(substance.BaseName(), "");
}

// A plain control as owner gets no paint request from the rename, and BaseName stays empty.
TEST(Substance, OwnerThatIsNoDiagramControlDoesNotReact) {
    platform::Control plain;
    plain.Update();
    pd::TSubstance substance;
    substance.SetOwner(&plain);
    substance.SetName("SiO2");
    EXPECT_EQ(substance.Name(), "SiO2");
    EXPECT_EQ(substance.BaseName(), "");
    EXPECT_FALSE(plain.PaintPending());
}

TEST(FullDataPoint, StartsInvisibleAndEmpty) {
    const pd::TFullDataPoint point;
    EXPECT_EQ(point.Owner, nullptr);
    EXPECT_FALSE(point.Visible);
    EXPECT_EQ(point.A, 0);
    EXPECT_EQ(point.B, 0);
    EXPECT_EQ(point.C, 0);
    EXPECT_EQ(point.T, 0);
    EXPECT_EQ(point.CoPhases, 0);
    EXPECT_EQ(point.PhaseName, "");
    EXPECT_EQ(point.Phase1Name, "");
    EXPECT_EQ(point.Phase2Name, "");
    EXPECT_EQ(point.Phase1Value, 0);
    EXPECT_EQ(point.Phase2Value, 0);
    EXPECT_EQ(point.Phase1Ratio, 0);
    EXPECT_EQ(point.Phase2Ratio, 0);
}

// A complete two-phase reading with every reading field set away from its default, so a copy or a
// clear shows on each field.
pd::TFullDataPoint ReadPoint() {
    pd::TFullDataPoint point;
    point.A = 0.25;
    point.B = 0.5;
    point.C = 0.25;
    point.T = 1550;
    point.CoPhases = 2;
    point.PhaseName = "Муллит + Жидкость";
    point.Phase1Name = "Муллит";
    point.Phase2Name = "Жидкость";
    point.Phase1Value = 60;
    point.Phase2Value = 80;
    point.Phase1Ratio = 40;
    point.Phase2Ratio = 60;
    return point;
}

TEST(FullDataPoint, AMarkTakesTheReadingAndKeepsItsOwnerAndVisibility) {
    platform::Control owner;
    pd::TFullDataPoint mark;
    mark.Owner = &owner;
    // CopyReadout takes the reading fields but leaves the mark's Owner and Visible as they were.
    pd::CopyReadout(ReadPoint(), mark);
    EXPECT_EQ(mark.Owner, &owner);
    EXPECT_FALSE(mark.Visible);
    EXPECT_EQ(mark.A, 0.25);
    EXPECT_EQ(mark.B, 0.5);
    EXPECT_EQ(mark.T, 1550);
    EXPECT_EQ(mark.CoPhases, 2);
    EXPECT_EQ(mark.PhaseName, "Муллит + Жидкость");
    EXPECT_EQ(mark.Phase2Name, "Жидкость");
    EXPECT_EQ(mark.Phase1Value, 60);
    EXPECT_EQ(mark.Phase2Ratio, 60);
}

TEST(FullDataPoint, ClearingForgetsTheReadingOrOnlyTheCoexistingPhases) {
    pd::TFullDataPoint point = ReadPoint();
    point.Visible = true;
    // ClearCoPhases zeroes only the coexisting-phase fields; the combined phase name and the
    // composition survive.
    pd::ClearCoPhases(point);
    EXPECT_EQ(point.CoPhases, 0);
    EXPECT_EQ(point.Phase1Name, "");
    EXPECT_EQ(point.Phase2Value, 0);
    EXPECT_EQ(point.Phase1Ratio, 0);
    EXPECT_EQ(point.PhaseName, "Муллит + Жидкость");
    EXPECT_EQ(point.A, 0.25);

    point = ReadPoint();
    point.Visible = true;
    // ClearReadout resets the reading to a default point's values but keeps Visible, which stays
    // true.
    pd::ClearReadout(point);
    // A default-built point supplies the value each cleared field is compared with.
    const pd::TFullDataPoint empty;
    EXPECT_TRUE(point.Visible);
    EXPECT_EQ(point.A, empty.A);
    EXPECT_EQ(point.B, empty.B);
    EXPECT_EQ(point.C, empty.C);
    EXPECT_EQ(point.T, empty.T);
    EXPECT_EQ(point.PhaseName, empty.PhaseName);
    EXPECT_EQ(point.CoPhases, empty.CoPhases);
    EXPECT_EQ(point.Phase2Name, empty.Phase2Name);
    EXPECT_EQ(point.Phase1Ratio, empty.Phase1Ratio);
}

}  // namespace
