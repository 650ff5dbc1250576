#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "edit/PointReadouts.h"
#include "pd2c/PD2cDig.h"
#include "pd3c/Pd3cdig.h"
#include "support/BinaryControlFixture.h"
#include "support/TernarySample.h"

namespace {

using namespace pdedit;

std::unique_ptr<pd2c::TPD2cDig> BuiltinControl() {
    auto dig = std::make_unique<pd2c::TPD2cDig>();
    pd2c_test::LoadBuiltinDiagram(*dig);
    dig->SetSize(1280, 1024);
    dig->Update();
    return dig;
}

// The control's readouts, as the application hands them over.
TReadoutSource SourceOf(const pd2c::TPD2cDig& dig) {
    return {.ReadoutAt = [&dig](double c, double t) { return dig.ReadoutAt(c, t); },
            .CScale = dig.CScale(),
            .ComponentB = dig.SubstanceB().Name(),
            .C = dig.Mapping().C,
            .T = dig.Mapping().T};
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::vector<TUserPoint> KnownPoints = {
    {.C = 42, .T = 1772, .Label = "mullite, \"liquid\"", .Line = 2},
    {.C = 50, .T = 2100, .Label = "melt", .Line = 3},
    {.C = 10, .T = 1500, .Label = "low", .Line = 4},
    {.C = 30, .Label = "no T", .Line = 6},
};

// The SiO2-Al2O3 diagram on the mass basis: mullite holds 72 % Al2O3, and below the eutectic
// 10 % Al2O3 lie between pure SiO2 and mullite, so (72 - 10) / 72 of it is SiO2.
TEST(PointReadouts, FieldsPhasesAndLeverRuleSharesAsCsv) {
    const auto dig = BuiltinControl();
    ASSERT_EQ(dig->CUnits(), pd::cuMassPercents);
    EXPECT_EQ(LinesOf(PointReadoutsCsv(SourceOf(*dig), KnownPoints)),
              (std::vector<std::string>{
                  "Line,Label,Al2O3,T,Field,Phase 1,Phase 1 content,Phase 1 share,Phase 2,"
                  "Phase 2 content,Phase 2 share",
                  "2,\"mullite, \"\"liquid\"\"\",42.00,1772.0,Муллит тв.р-р. + Жидкость,Жидкость,"
                  "29.29,70.24,Муллит тв.р-р.,72.00,29.76",
                  "3,melt,50.00,2100.0,Жидкость,,,,,,",
                  "4,low,10.00,1500.0,Кристобалит + Муллит тв.р,SiO2,0.00,86.11,Муллит тв.р-р.,"
                  "72.00,13.89",
                  "6,no T,30.00,,,,,,,,",
              }));
}

// Fraction units write four decimals; while zoomed in, a point outside the view has no field
// rather than the field at the plot's edge.
TEST(PointReadouts, FollowTheShownUnitsAndTheCurrentView) {
    const auto dig = BuiltinControl();
    dig->SetCUnits(pd::cuMassParts);
    dig->Update();
    const std::vector<std::string> fractions =
        LinesOf(PointReadoutsCsv(SourceOf(*dig), KnownPoints));
    ASSERT_EQ(fractions.size(), 5u);
    EXPECT_EQ(fractions[3],
              "4,low,0.1000,1500.0,Кристобалит + Муллит тв.р,SiO2,0.0000,0.8611,Муллит тв.р-р.,"
              "0.7200,0.1389");

    dig->SetCUnits(pd::cuMassPercents);
    ASSERT_TRUE(dig->ZoomTo({{40, 50}, {1700, 1800}}));
    dig->Update();
    EXPECT_EQ(PointReadout(SourceOf(*dig), KnownPoints[0]).PhaseName, "Муллит тв.р-р. + Жидкость");
    const pd::TFullDataPoint outside = PointReadout(SourceOf(*dig), KnownPoints[2]);
    EXPECT_EQ(outside.PhaseName, "");
    EXPECT_EQ(outside.CoPhases, 0);
    EXPECT_DOUBLE_EQ(outside.A, 10);
}

// ---- Ternary diagrams ------------------------------------------------------------------------

// The ternary control's readouts, as the application hands them over.
TTernaryReadoutSource SourceOf(pd3c::TPD3cDig& dig) {
    return {.ReadoutAt = [&dig](double a, double b) { return dig.ReadoutAt(a, b); },
            .CScale = dig.CScale(),
            .Components = {dig.SubstanceA().BaseName(), dig.SubstanceB().BaseName(),
                           dig.SubstanceC().BaseName()}};
}

// The shipped sample in its own basis, mass percent, painted as on a screen.
std::unique_ptr<pd3c::TPD3cDig> TernarySample() {
    auto dig = std::make_unique<pd3c::TPD3cDig>();
    dig->SetCUnits(pd::cuMassPercents);
    pd3c_test::LoadTernarySample(*dig);
    dig->SetSize(900, 700);
    dig->Update();
    return dig;
}

const std::vector<TUserPoint> TernaryPoints = {
    // A measured point of A's field, measured again by the user.
    {.A = 54, .B = 18, .T = 1500, .Label = "measured", .Line = 2},
    {.A = 45, .B = 37.5, .Label = "on the boundary", .Line = 3},
    {.A = 10, .B = 80, .Label = "B, rich", .Line = 5},
};

// Each point's field and the diagram's temperature there, with the point's own beside it.
TEST(TernaryPointReadouts, FieldsAndTemperaturesAsCsv) {
    const auto dig = TernarySample();
    const std::vector<std::string> lines = LinesOf(PointReadoutsCsv(SourceOf(*dig), TernaryPoints));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Line,Label,A,B,C,T,Point T,Field");
    EXPECT_EQ(lines[1], "2,measured,54.00,18.00,28.00,1551.0,1500.0,A primary");
    EXPECT_TRUE(lines[2].starts_with("3,on the boundary,45.00,37.50,17.50,15")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with(",,A primary | B primary")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("5,\"B, rich\",10.00,80.00,10.00,1")) << lines[3];
    EXPECT_TRUE(lines[3].ends_with(",,B primary")) << lines[3];
}

// Fractions write four decimals; a method without a temperature, or a source without the
// control, leaves the diagram's temperature empty and keeps the point's own.
TEST(TernaryPointReadouts, EmptyWhereNoTemperatureIsKnown) {
    const auto dig = TernarySample();
    dig->SetCUnits(pd::cuMassParts);
    dig->SetTCalcMethod(pd3c::tcThermodynamic);
    dig->Update();
    const std::vector<std::string> fractions =
        LinesOf(PointReadoutsCsv(SourceOf(*dig), TernaryPoints));
    ASSERT_EQ(fractions.size(), 4u);
    EXPECT_EQ(fractions[1], "2,measured,0.5400,0.1800,0.2800,,1500.0,A primary");

    const TTernaryReadoutSource without{
        .ReadoutAt = {}, .CScale = 100, .Components = {"X", "Y", "Z"}};
    const std::vector<std::string> bare = LinesOf(PointReadoutsCsv(without, TernaryPoints));
    EXPECT_EQ(bare[0], "Line,Label,X,Y,Z,T,Point T,Field");
    EXPECT_EQ(bare[1], "2,measured,54.00,18.00,28.00,,1500.0,");
}

}  // namespace
