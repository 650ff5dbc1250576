/*
 * Checks the swap of component order on the built-in SiO2–Al2O3 diagram. Inversion exchanges the
 * names, base names and molar masses of A and B but leaves each one's element and atom count in
 * place. It mirrors curve abscissas and area seeds while keeping separators, limits and area
 * names. A shown mark is mirrored on its own scale. A second inversion restores the data, and both
 * an unchanged orientation and a change while zoomed in leave everything as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

namespace {

using pd2c_test::MolMassAl2O3;
using pd2c_test::MolMassSiO2;
using pd2c_test::RecordedMessages;

class Orientation : public RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.Update();
    }
    pd2c::TPD2cDig dig;
};

// After the swap, A carries Al2O3's name and molar mass but keeps Si as its element with one atom.
TEST_F(Orientation, InversionExchangesNamesAndMassesButNotElements) {
    dig.SetDataOrientation(pd2c::doInversed);
    EXPECT_EQ(dig.DataOrientation(), pd2c::doInversed);
    EXPECT_EQ(dig.SubstanceA().Name(), "Al2O3");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "Al2O3");
    EXPECT_EQ(dig.SubstanceB().Name(), "SiO2");
    EXPECT_EQ(dig.SubstanceB().BaseName(), "SiO2");
    EXPECT_EQ(dig.SubstanceA().MolMass(), MolMassAl2O3);
    EXPECT_EQ(dig.SubstanceB().MolMass(), MolMassSiO2);
    EXPECT_EQ(dig.SubstanceA().Element(), "Si");
    EXPECT_EQ(dig.SubstanceA().ElementAtoms(), 1);
    EXPECT_EQ(dig.SubstanceB().Element(), "Al");
    EXPECT_TRUE(dig.PaintPending());
}

// Every abscissa up to the last index becomes 100 - x, except the -1 separators; ordinates keep
// their values. The limits 30 and 80 are not mirrored.
TEST_F(Orientation, InversionMirrorsCurvesAndSeedsButNotLimits) {
    const std::vector<double> x = dig.CurveX();
    const std::vector<double> y = dig.CurveY();
    dig.SetLowCLimit(30);
    dig.SetHighCLimit(80);
    dig.SetDataOrientation(pd2c::doInversed);
    for (int i = 0; i <= dig.CurveLastIndex(); ++i) {
        const double expected = x[i] == -1 ? -1 : 100 - x[i];
        EXPECT_EQ(dig.CurveX()[i], expected) << i;
        EXPECT_EQ(dig.CurveY()[i], y[i]) << i;
    }
    EXPECT_EQ(dig.CurveX()[17], 28);  // the 72 of the mullite boundary
    EXPECT_EQ(dig.CurveX()[14], -1);
    EXPECT_EQ(dig.CurveY()[14], -1);
    EXPECT_EQ(dig.CurveX()[48], 0);  // the spare element is no data
    EXPECT_EQ(dig.AreaList()[0].SeedX, 60.0f);
    EXPECT_EQ(dig.AreaList()[5].SeedX, 97.0f);
    EXPECT_EQ(dig.LowCLimit(), 30);
    EXPECT_EQ(dig.HighCLimit(), 80);
    EXPECT_EQ(dig.AreaList()[1].Name, "Муллит тв.р-р. + Жидкость");
}

// A float of 0.1 goes through 100 - x twice in double precision, so it is compared with a
// tolerance rather than exactly; the separator, 72, the seed and A's name and mass come back.
TEST_F(Orientation, RoundTripRestoresTheData) {
    dig.SetSplinesData({{{0.1f, 1}, {-1, -1}, {72, 2}}, 2});
    dig.AreaList()[0].SeedX = 40;
    dig.SetDataOrientation(pd2c::doInversed);
    dig.SetDataOrientation(pd2c::doDirect);
    EXPECT_NEAR(dig.CurveX()[0], double{0.1f}, 1e-13);
    EXPECT_EQ(dig.CurveX()[1], -1);
    EXPECT_EQ(dig.CurveX()[2], 72);
    EXPECT_EQ(dig.AreaList()[0].SeedX, 40.0f);
    EXPECT_EQ(dig.SubstanceA().Name(), "SiO2");
    EXPECT_EQ(dig.SubstanceA().MolMass(), MolMassSiO2);
}

// The mirrored 28 mass % is converted with the swapped molar masses, which must give the mirror of
// the direct diagram's 60.24 mole %.
TEST_F(Orientation, MirroredMassPercentConvertsToTheMirroredMolePercent) {
    dig.SetDataOrientation(pd2c::doInversed);
    dig.SetCUnits(pd::cuMolPercents);
    // 28 mass % of SiO2 against Al2O3 is 39.76 mole %, 100 - 60.24.
    EXPECT_NEAR(dig.CurveX()[17], 39.76, 0.005);
    pd2c::TPD2cDig direct;
    pd2c_test::LoadBuiltinDiagram(direct);
    direct.SetCUnits(pd::cuMolPercents);
    EXPECT_NEAR(dig.CurveX()[17], 100 - direct.CurveX()[17], 1e-9);
}

struct MarkCase {
    pd::TCUnits Unit;
    double A;
    double Mirrored;
};

// In percents 35 becomes 65, and in parts 0.35 becomes 0.65. With mark mode off, a visible mark
// keeps 35.
TEST_F(Orientation, VisibleMarkIsMirroredOnItsScale) {
    for (const MarkCase& c :
         {MarkCase{pd::cuMassPercents, 35, 65}, MarkCase{pd::cuMassParts, 0.35, 0.65}}) {
        pd2c::TPD2cDig control;
        control.SetCUnits(c.Unit);
        control.SetMarkMode(true);
        control.MarkedPoint().Visible = true;
        control.MarkedPoint().A = c.A;
        control.SetDataOrientation(pd2c::doInversed);
        EXPECT_DOUBLE_EQ(control.MarkedPoint().A, c.Mirrored) << c.A;
    }
    dig.SetMarkMode(false);
    dig.MarkedPoint().Visible = true;
    dig.MarkedPoint().A = 35;
    dig.SetDataOrientation(pd2c::doInversed);
    EXPECT_EQ(dig.MarkedPoint().A, 35);
}

// Setting the current orientation schedules no repaint. While zoomed, the change is refused: the
// orientation, the curve point and A's name stay, with no repaint and no message.
TEST_F(Orientation, NothingChangesWhileZoomedOrUnchanged) {
    dig.SetDataOrientation(pd2c::doDirect);
    EXPECT_FALSE(dig.PaintPending());

    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    dig.Update();
    messages.clear();
    dig.SetDataOrientation(pd2c::doInversed);
    EXPECT_EQ(dig.DataOrientation(), pd2c::doDirect);
    EXPECT_EQ(dig.CurveX()[17], 72);
    EXPECT_EQ(dig.SubstanceA().Name(), "SiO2");
    EXPECT_FALSE(dig.PaintPending());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
