#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Readout.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"
#include "platform/Format.h"
#include "support/BinaryControlFixture.h"

namespace {

// A shown mark at (a, t) in the shown unit, in a two-phase field of phases at 20 and 60 % (in
// the shown unit) unless coPhases says otherwise.
void MarkPoint(pd2c::TPD2cDig& dig, double a, double t, int coPhases = 2) {
    pd::TFullDataPoint& mark = dig.MarkedPoint();
    const double scale = dig.CScale() / 100;
    mark.A = a;
    mark.T = t;
    mark.PhaseName = "Муллит тв.р-р. + Жидкость";
    mark.CoPhases = coPhases;
    mark.Phase1Name = "Жидкость";
    mark.Phase1Value = 20 * scale;
    mark.Phase2Value = 60 * scale;
    mark.Visible = true;
}

// Percent of Al2O3 by mass into percent by moles and back.
double MassToMole(double w) {
    const double a = w / pd2c_test::MolMassAl2O3;
    return a * 100 / (a + (100 - w) / pd2c_test::MolMassSiO2);
}
double MoleToMass(double x) {
    const double a = x * pd2c_test::MolMassAl2O3;
    return a * 100 / (a + (100 - x) * pd2c_test::MolMassSiO2);
}

std::string Percent(double v) {
    return platform::Format("%.2f", v);
}

// The field, the composition and the temperature, then each phase with its composition and its
// share by the lever rule, each on the shown basis and on the other one.
TEST(ReadoutText, WritesTheWholeReadoutOnBothBases) {
    // At 40 % between phases at 20 and 60 % the shares are halves on the shown basis only.
    const auto mass = [](double w) {
        return Percent(w) + " мас. %, " + Percent(MassToMole(w)) + " мол. %";
    };
    const auto mole = [](double x) {
        return Percent(x) + " мол. %, " + Percent(MoleToMass(x)) + " мас. %";
    };
    const auto otherShare = [](double (*convert)(double), double phase, double opposite) {
        return Percent((convert(opposite) - convert(40)) / (convert(opposite) - convert(phase)) *
                       100);
    };
    const std::string massPhases = "\nЖидкость: " + mass(20) + "; доля 50.00 мас. %, " +
                                   otherShare(MassToMole, 20, 60) + " мол. %\nФаза 2: " + mass(60) +
                                   "; доля 50.00 мас. %, " + otherShare(MassToMole, 60, 20) +
                                   " мол. %";
    const std::string molePhases = "\nЖидкость: " + mole(20) + "; доля 50.00 мол. %, " +
                                   otherShare(MoleToMass, 20, 60) + " мас. %\nФаза 2: " + mole(60) +
                                   "; доля 50.00 мол. %, " + otherShare(MoleToMass, 60, 20) +
                                   " мас. %";
    const std::string field = "Поле: Муллит тв.р-р. + Жидкость\n";
    struct Row {
        const char* Name;
        // Sets the control up before the mark is written in its units.
        std::function<void(pd2c::TPD2cDig&)> Setup;
        double A;
        double T;
        int CoPhases;
        std::string Expected;
    };
    const std::vector<Row> rows = {
        {"mass percent, Celsius", [](pd2c::TPD2cDig&) {}, 40, 1700, 2,
         field + "Al2O3: " + mass(40) + "\nT: 1700.00 °C" + massPhases},
        {"mole fraction: in percent all the same",
         [](pd2c::TPD2cDig& dig) { dig.SetCUnits(pd::cuMolParts); }, 0.4, 1700, 2,
         field + "Al2O3: " + mole(40) + "\nT: 1700.00 °C" + molePhases},
        {"Kelvin", [](pd2c::TPD2cDig& dig) { dig.SetTUnits(pd::tuK); }, 40, 1973.15, 2,
         field + "Al2O3: " + mass(40) + "\nT: 1973.15 K" + massPhases},
        {"Fahrenheit", [](pd2c::TPD2cDig& dig) { dig.SetTUnits(pd::tuF); }, 40, 3092, 2,
         field + "Al2O3: " + mass(40) + "\nT: 3092.00 F" + massPhases},
        {"tables switched off: still copied",
         [](pd2c::TPD2cDig& dig) {
             dig.SetCoPhasesTable(false);
             dig.SetValuesTable(false);
         },
         40, 1700, 2, field + "Al2O3: " + mass(40) + "\nT: 1700.00 °C" + massPhases},
        {"one-phase field: no phases", [](pd2c::TPD2cDig&) {}, 40, 1700, 0,
         field + "Al2O3: " + mass(40) + "\nT: 1700.00 °C"},
        {"zoomed in: the phases all the same",
         [](pd2c::TPD2cDig& dig) {
             dig.SetSize(600, 400);
             pd2c_test::ZoomInTo(dig, 30, 50, 1600, 1800);
             ASSERT_TRUE(dig.Zoomed());
         },
         40, 1700, 2, field + "Al2O3: " + mass(40) + "\nT: 1700.00 °C" + massPhases},
        {"mark mode off: the mark is not shown, nothing to read",
         [](pd2c::TPD2cDig& dig) { dig.SetMarkMode(false); }, 40, 1700, 2, ""},
    };
    for (const Row& row : rows) {
        pd2c::TPD2cDig dig;
        app::SetUpBuiltinDiagram(dig);
        row.Setup(dig);
        MarkPoint(dig, row.A, row.T, row.CoPhases);
        EXPECT_EQ(app::ReadoutText(dig), row.Expected) << row.Name;
    }
}

// Under the pointer in the built-in diagram: the phases named by the fields across the
// boundaries, the liquid on the left.
TEST(ReadoutText, NamesThePhasesThePointerFinds) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    dig.SetMarkMode(false);
    dig.SetSize(1280, 1024);
    dig.Update();
    dig.MouseMove({}, dig.Mapping().X(42), dig.Mapping().Y(1772));
    const std::string text = app::ReadoutText(dig);
    EXPECT_EQ(text.rfind("Поле: Муллит тв.р-р. + Жидкость\nAl2O3: ", 0), 0u) << text;
    EXPECT_NE(text.find("\nЖидкость: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nМуллит тв.р-р.: 72.00 мас. %"), std::string::npos) << text;
}

TEST(ReadoutText, UsesTheUsersDecimalSeparator) {
    const platform::TFormatSettings saved = platform::FormatSettings();
    platform::FormatSettings().DecimalSeparator = ',';
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    MarkPoint(dig, 40, 1700);
    const std::string text = app::ReadoutText(dig);
    platform::FormatSettings() = saved;
    EXPECT_NE(text.find("\nAl2O3: 40,00 мас. %, "), std::string::npos) << text;
    EXPECT_NE(text.find("\nT: 1700,00 °C"), std::string::npos) << text;
}

TEST(ReadoutText, IsEmptyWithoutAPointOrAMark) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    EXPECT_EQ(app::ReadoutText(dig), "");
}

}  // namespace
