/*
 * Covers renaming a control's substances: a changed name requests a repaint of the owner, an
 * identical name does not, and the comparison is case-sensitive. BaseName follows Name only while
 * the owner is not zoomed.
 */
#include <gtest/gtest.h>

#include "platform/Control.h"
#include "support/BinaryControlFixture.h"

namespace {

TEST(Substance, RenamingRepaintsOwnerAndFollowsBaseName) {
    pd2c::TPD2cDig dig;
    dig.Update();
    dig.SubstanceB().SetName("Al2O3");
    EXPECT_EQ(dig.SubstanceB().Name(), "Al2O3");
    EXPECT_EQ(dig.SubstanceB().BaseName(), "Al2O3");
    EXPECT_TRUE(dig.PaintPending());
}

TEST(Substance, SameNameDoesNotRepaint) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    dig.Update();
    dig.SubstanceA().SetName("SiO2");
    EXPECT_FALSE(dig.PaintPending());
}

TEST(Substance, NameComparisonIsCaseSensitive) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    dig.Update();
    dig.SubstanceA().SetName("sio2");
    EXPECT_EQ(dig.SubstanceA().Name(), "sio2");
    EXPECT_TRUE(dig.PaintPending());
}

// While zoomed, BaseName keeps the name set before zooming, though the rename still repaints.
// After zooming out, the next rename updates BaseName again; a trailing space counts as a
// different name.
TEST(Substance, ZoomedOwnerKeepsBaseNameButRepaints) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    pd2c_test::ZoomInTo(dig, 30, 40, 200, 300);
    ASSERT_TRUE(dig.Zoomed());
    dig.Update();
    dig.SubstanceA().SetName("Кремнезём");
    EXPECT_EQ(dig.SubstanceA().Name(), "Кремнезём");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SiO2");
    EXPECT_TRUE(dig.PaintPending());

    pd2c_test::ClickToZoomOut(dig);
    ASSERT_FALSE(dig.Zoomed());
    dig.SubstanceA().SetName("SiO2 ");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SiO2 ");
}

}  // namespace
