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

// A shown mark at (a, t), in a two-phase field unless coPhases says otherwise.
void MarkPoint(pd2c::TPD2cDig& dig, double a, double t, int coPhases = 2) {
    pd::TFullDataPoint& mark = dig.MarkedPoint();
    mark.A = a;
    mark.T = t;
    mark.CoPhases = coPhases;
    mark.Phase1Value = 12.3456;
    mark.Phase2Value = 56.789;
    mark.Phase1Ratio = 0.25;
    mark.Phase2Ratio = 0.75;
    mark.Visible = true;
}

TEST(ReadoutText, WritesTheTablesLinesForTheMark) {
    const std::string coPhases =
        "\nХимический состав:\nФаза 1: 12.35; Фаза 2: 56.79 \nСоотношение фаз:\n"
        "Фаза 1: 0.25; Фаза 2: 0.75";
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
         "Al2O3: 40.0; T: 1700.00 °C" + coPhases},
        {"mass fraction: three decimals",
         [](pd2c::TPD2cDig& dig) { dig.SetCUnits(pd::cuMassParts); }, 0.4, 1700, 2,
         "Al2O3: 0.400; T: 1700.00 °C" + coPhases},
        {"Kelvin", [](pd2c::TPD2cDig& dig) { dig.SetTUnits(pd::tuK); }, 40, 1973.15, 2,
         "Al2O3: 40.0; T: 1973.15 K" + coPhases},
        {"Fahrenheit", [](pd2c::TPD2cDig& dig) { dig.SetTUnits(pd::tuF); }, 40, 3092, 2,
         "Al2O3: 40.0; T: 3092.00 F" + coPhases},
        {"components reversed: the composition is of SiO2",
         [](pd2c::TPD2cDig& dig) { dig.SetDataOrientation(pd2c::doInversed); }, 60, 1700, 2,
         "SiO2: 60.0; T: 1700.00 °C" + coPhases},
        {"co-phases table switched off: still copied",
         [](pd2c::TPD2cDig& dig) {
             dig.SetCoPhasesTable(false);
             dig.SetValuesTable(false);
         },
         40, 1700, 2, "Al2O3: 40.0; T: 1700.00 °C" + coPhases},
        {"one-phase field: the values line only", [](pd2c::TPD2cDig&) {}, 75, 1650, 0,
         "Al2O3: 75.0; T: 1650.00 °C"},
        {"zoomed in: no co-phases, as the table shows none",
         [](pd2c::TPD2cDig& dig) {
             dig.SetSize(600, 400);
             pd2c_test::ZoomInTo(dig, 30, 50, 1600, 1800);
             ASSERT_TRUE(dig.Zoomed());
         },
         40, 1700, 2, "Al2O3: 40.0; T: 1700.00 °C"},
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

TEST(ReadoutText, UsesTheUsersDecimalSeparator) {
    const platform::TFormatSettings saved = platform::FormatSettings();
    platform::FormatSettings().DecimalSeparator = ',';
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    MarkPoint(dig, 40, 1700);
    const std::string text = app::ReadoutText(dig);
    platform::FormatSettings() = saved;
    EXPECT_EQ(text.substr(0, text.find('\n')), "Al2O3: 40,0; T: 1700,00 °C");
}

TEST(ReadoutText, IsEmptyWithoutAPointOrAMark) {
    pd2c::TPD2cDig dig;
    app::SetUpBuiltinDiagram(dig);
    EXPECT_EQ(app::ReadoutText(dig), "");
}

}  // namespace
