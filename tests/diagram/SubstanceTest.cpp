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

}  // namespace
