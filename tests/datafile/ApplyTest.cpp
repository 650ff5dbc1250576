/*
 * Checks that diagram files and the controls agree. A ternary file's temperature method survives
 * writing and reading and reaches the control. The shipped SiO2-Al2O3 file draws the same pictures
 * and gives the same readouts as the built-in diagram, holds its numbers to the bit, and is what
 * the built-in records write. Applying one diagram after another in other units leaves no trace of
 * the first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <variant>

#include "app/diagram/SiO2Al2O3.h"
#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "pd3c/Pd3cdig.h"
#include "support/PictureCompare.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using platform::testing::Difference;

// Each temperature method a file may name reads back as written and reaches the control; a file
// that names none leaves the control's own.
TEST(DataFileApply, TheTemperatureMethodReadsBackAndReachesTheControl) {
    // One sample is read and copied for each method, so each pass changes only the method.
    const auto sample =
        std::get<pddata::TTernaryDiagram>(pddata::ReadDiagramFile(pddata_test::TernaryFile));
    for (const auto& [name, method] : pddata::rules::TernaryMethods) {
        SCOPED_TRACE(name);
        pddata::TTernaryDiagram diagram = sample;
        diagram.Display.TCalcMethod = method;
        const std::string text = pddata::FormatDiagram(diagram);
        EXPECT_NE(text.find("\"temperatureMethod\": \"" + std::string(name) + "\""),
                  std::string::npos);
        const auto read = std::get<pddata::TTernaryDiagram>(pddata::ParseDiagram(text, "copy"));
        ASSERT_EQ(read.Display.TCalcMethod, method);
        pd3c::TPD3cDig dig;
        // The control is set first to a method other than the one to be applied, so the check sees
        // Apply set it rather than a value that already matched.
        dig.SetTCalcMethod(method == pd3c::tcAltitude ? pd3c::tcPolynomial : pd3c::tcAltitude);
        pddata::Apply(read, dig);
        EXPECT_EQ(dig.TCalcMethod(), method);
    }
    pd3c::TPD3cDig dig;
    dig.SetTCalcMethod(pd3c::tcPolynomial);
    pddata::TTernaryDiagram none = sample;
    // With no method in the diagram, Apply must leave the control's tcPolynomial in place.
    none.Display.TCalcMethod.reset();
    pddata::Apply(none, dig);
    EXPECT_EQ(dig.TCalcMethod(), pd3c::tcPolynomial);
}

struct TSize {
    int Width;
    int Height;
};

TEST(DataFileApply, ShippedSiO2Al2O3DrawsAndReadsExactlyAsTheBuiltInDiagram) {
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(pddata_test::BinaryFile));
    // Two sizes, so the match holds for more than one layout.
    for (const TSize size : {TSize{800, 600}, TSize{1920, 1080}}) {
        SCOPED_TRACE(size.Width);
        pd2c::TPD2cDig builtin;
        builtin.SetSize(size.Width, size.Height);
        app::SetUpBuiltinDiagram(builtin);
        builtin.Update();
        pd2c::TPD2cDig loaded;
        loaded.SetSize(size.Width, size.Height);
        pddata::Apply(diagram, loaded);
        loaded.Update();
        // Difference returns an empty string when the two pictures are identical.
        EXPECT_EQ(Difference(loaded.Screen(), builtin.Screen()), "");

        // The same readouts: in each field, on boundaries and at the plot's edges, in the
        // shown units and in the others.
        const pd2c::TPlotRect plot = builtin.Mapping().Plot;
        int twoPhaseReadouts = 0;
        for (const pd::TCUnits units : {pd::cuMassPercents, pd::cuMolParts}) {
            // Both controls switch units and repaint before the readouts are taken, so the
            // readouts follow the new units.
            builtin.SetCUnits(units);
            loaded.SetCUnits(units);
            builtin.Update();
            loaded.Update();
            for (int i = 0; i <= 12; ++i) {
                for (int j = 0; j <= 12; ++j) {
                    // A 13 × 13 grid with i and j from 0 to 12, so points land on the plot's
                    // edges; for example, a plot 600 wide at i = 6 gives x = Left + 300.
                    const int x = plot.Left + plot.Width * i / 12;
                    const int y = plot.Top + plot.Height * j / 12;
                    builtin.MouseMove({}, x, y);
                    loaded.MouseMove({}, x, y);
                    const pd::TFullDataPoint& want = builtin.CurrentPoint();
                    const pd::TFullDataPoint& got = loaded.CurrentPoint();
                    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                    EXPECT_EQ(got.A, want.A);
                    EXPECT_EQ(got.T, want.T);
                    EXPECT_EQ(got.PhaseName, want.PhaseName);
                    EXPECT_EQ(got.CoPhases, want.CoPhases);
                    EXPECT_EQ(got.Phase1Value, want.Phase1Value);
                    EXPECT_EQ(got.Phase2Value, want.Phase2Value);
                    EXPECT_EQ(got.Phase1Ratio, want.Phase1Ratio);
                    EXPECT_EQ(got.Phase2Ratio, want.Phase2Ratio);
                    twoPhaseReadouts += want.CoPhases != 0 ? 1 : 0;
                }
            }
        }
        // Counted over both units and all 169 points per unit, that is 338 readouts at each size.
        EXPECT_GT(twoPhaseReadouts, 20);  // the table reaches into the two-phase fields
    }
}

TEST(DataFileApply, ShippedSiO2Al2O3HoldsTheBuiltInValuesToTheBit) {
    const auto diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(pddata_test::BinaryFile));
    pd2c::TPD2cDig builtin;
    app::SetUpBuiltinDiagram(builtin);
    // Comparing bit patterns catches any difference that == would let pass, such as -0 against 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(diagram.Substances[0].MolMass),
              std::bit_cast<std::uint32_t>(builtin.SubstanceA().MolMass()));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(diagram.Substances[1].MolMass),
              std::bit_cast<std::uint32_t>(builtin.SubstanceB().MolMass()));
    const pd2c::TSplinesData expected = app::BuiltinSplinesData();
    // The boundaries are converted to the spline data the control uses and compared point by
    // point, along with LastIndex.
    const pd2c::TSplinesData loaded = pddata::BinarySplinesData(diagram.Boundaries);
    ASSERT_EQ(loaded.Points.size(), expected.Points.size());
    EXPECT_EQ(loaded.LastIndex, expected.LastIndex);
    for (std::size_t i = 0; i < expected.Points.size(); ++i) {
        EXPECT_EQ(loaded.Points[i].X, expected.Points[i].X) << i;
        EXPECT_EQ(loaded.Points[i].Y, expected.Points[i].Y) << i;
    }
    // The areas must match in number and order, with names, seed points and two-phase flags alike.
    ASSERT_EQ(diagram.Areas.size(), builtin.Areas());
    for (std::size_t i = 0; i < diagram.Areas.size(); ++i) {
        EXPECT_EQ(diagram.Areas[i].Name, builtin.AreaList()[i].Name);
        EXPECT_EQ(diagram.Areas[i].SeedX, builtin.AreaList()[i].SeedX);
        EXPECT_EQ(diagram.Areas[i].SeedY, builtin.AreaList()[i].SeedY);
        EXPECT_EQ(diagram.Areas[i].TwoPhase, builtin.AreaList()[i].TwoPhase);
    }
}

// The program carries the file as it stands in the sources, and saving the built-in diagram
// writes that file, byte for byte.
TEST(DataFileApply, BuiltInRecordsWriteTheShippedSiO2Al2O3File) {
    // The embedded text must equal the file, and formatting the built-in records must produce it
    // again.
    EXPECT_EQ(app::BuiltinDiagramText(), pddata_test::FileText(pddata_test::BinaryFile));
    EXPECT_EQ(pddata::FormatDiagram(app::BuiltinDiagramRecords()),
              pddata_test::FileText(pddata_test::BinaryFile));
}

// A second diagram replaces the first whatever units and limits the first left behind.
TEST(DataFileApply, ReplacesADiagramInOtherUnits) {
    auto diagram =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(pddata_test::BinaryFile));
    pd2c::TPD2cDig reference;
    reference.SetSize(800, 600);
    pddata::Apply(diagram, reference);
    reference.Update();

    pd2c::TPD2cDig reused;
    reused.SetSize(800, 600);
    // A diagram in kelvin on a mole basis, with narrow limits and no areas or boundaries, is
    // applied first.
    pddata::TBinaryDiagram other = diagram;
    other.TUnits = pd::tuK;
    other.LowTLimit = 300;
    other.HighTLimit = 500;
    other.LowCLimit = 90;
    other.HighCLimit = 95;
    other.Basis = pddata::bsMole;
    other.Areas.clear();
    other.Boundaries.clear();
    pddata::Apply(other, reused);
    reused.Update();
    pddata::Apply(diagram, reused);
    reused.Update();
    // After the shipped diagram is applied again, the temperature limits must be 1400..2100 and
    // not the 300..500 left behind, and the picture must match a control that never saw the first
    // diagram.
    EXPECT_EQ(reused.LowTLimit(), 1400);
    EXPECT_EQ(reused.HighTLimit(), 2100);
    EXPECT_EQ(Difference(reused.Screen(), reference.Screen()), "");
}

}  // namespace
