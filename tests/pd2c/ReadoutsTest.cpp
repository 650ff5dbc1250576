#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pd2c/PD2cDig.h"
#include "support/BinaryControlFixture.h"

// Readouts of the built-in SiO2-Al2O3 diagram (mass percent of Al2O3, degrees Celsius) taken from
// the data: the same wherever the pointer's pixel lies and whatever the screen shows there.

namespace {

using pd2c::TPD2cDig;

constexpr double Tolerance = 0.01;  // percent, degrees, and percent of the shares

// Field records of the built-in diagram.
constexpr int Liquid = 0;
constexpr int MulliteAndLiquid = 1;
constexpr int CorundumAndLiquid = 2;
constexpr int CristobaliteAndLiquid = 5;
constexpr int Mullite = 6;

std::unique_ptr<TPD2cDig> BuiltinControl(int width, int height) {
    auto dig = std::make_unique<TPD2cDig>();
    pd2c_test::LoadBuiltinDiagram(*dig);
    dig->SetSize(width, height);
    dig->Update();
    return dig;
}

// Two readouts agree: the same field and phase names, values within the tolerance.
void ExpectSameReadout(const pd::TFullDataPoint& got, const pd::TFullDataPoint& expected) {
    EXPECT_EQ(got.PhaseName, expected.PhaseName);
    EXPECT_NEAR(got.A, expected.A, Tolerance);
    EXPECT_NEAR(got.T, expected.T, Tolerance);
    ASSERT_EQ(got.CoPhases, expected.CoPhases);
    EXPECT_EQ(got.Phase1Name, expected.Phase1Name);
    EXPECT_EQ(got.Phase2Name, expected.Phase2Name);
    EXPECT_NEAR(got.Phase1Value, expected.Phase1Value, Tolerance);
    EXPECT_NEAR(got.Phase2Value, expected.Phase2Value, Tolerance);
    EXPECT_NEAR(got.Phase1Ratio, expected.Phase1Ratio, Tolerance);
    EXPECT_NEAR(got.Phase2Ratio, expected.Phase2Ratio, Tolerance);
}

// A sweep over the grid lines of the whole diagram at 1280 x 1024, with a dense grid over the
// plot and the pointer's guides on: every grid-line pixel (every third along each line) reads
// what a twin without grid or guides reads at the same pixel, and on a vertical grid line the
// coexisting phases are those of the pixel beside it in the same row.
TEST(ReadoutSweep, GridLinesAndGuidesChangeNoReadout) {
    const auto gridded = BuiltinControl(1280, 1024);
    gridded->SetGridType(pd2c::gtOverAllScale);
    gridded->SetCAxisStep(2);
    gridded->SetMouseGrid(true);
    gridded->Update();
    const auto plain = BuiltinControl(1280, 1024);
    plain->SetGridType(pd2c::gtOutsideScale);
    plain->SetValuesTable(false);
    plain->SetCoPhasesTable(false);
    plain->Update();
    ASSERT_EQ(gridded->Mapping().Plot.Left, plain->Mapping().Plot.Left);

    // The grid's pixels: black on the gridded picture only.
    const pd2c::TPlotRect& plot = gridded->Mapping().Plot;
    const auto onGrid = [&](int x, int y) {
        return gridded->Screen().Canvas().Pixel(x, y) == platform::clBlack &&
               plain->Screen().Canvas().Pixel(x, y) != platform::clBlack;
    };
    int twoPhasePixels = 0;
    for (int y = plot.Top + 2; y < plot.Bottom() - 1; ++y) {
        for (int x = plot.Left + 2; x < plot.Right() - 1; ++x) {
            if ((x + y) % 3 != 0 || !onGrid(x, y)) {
                continue;
            }
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            gridded->MouseMove({}, x, y);
            plain->MouseMove({}, x, y);
            const pd::TFullDataPoint& read = gridded->CurrentPoint();
            ASSERT_NO_FATAL_FAILURE(ExpectSameReadout(read, plain->CurrentPoint()));
            if (read.CoPhases != 2 || onGrid(x + 1, y) || gridded->DivisionPoint()) {
                continue;
            }
            ++twoPhasePixels;
            const pd::TFullDataPoint onLine = read;
            gridded->MouseMove({}, x + 1, y);
            if (gridded->CurrentPoint().PhaseName == onLine.PhaseName) {
                EXPECT_NEAR(gridded->CurrentPoint().Phase1Value, onLine.Phase1Value, Tolerance);
                EXPECT_NEAR(gridded->CurrentPoint().Phase2Value, onLine.Phase2Value, Tolerance);
            }
        }
    }
    EXPECT_GT(twoPhasePixels, 100) << "the sweep crossed the two-phase fields";
}

// The liquid of a two-phase field meets the eutectic's own composition at the eutectic's
// temperature, and never passes it above: 5.0 % on the cristobalite side at 1585 degrees, 79 %
// on the corundum side at 1850 degrees. Zoomed in on a large control a pixel row is an eighth
// of a degree, so the first row above the eutectic's line reads its liquid within 0.01 %; the
// full view checks every row for 60 degrees up.
TEST(ReadoutSweep, LiquidsStopAtTheEutectics) {
    struct Row {
        const char* Name;
        int Field;
        double C;           // inside the field
        double Eutectic;    // its temperature
        double Liquid;      // its liquid's composition
        bool LiquidOnLeft;  // the liquid is the field's first phase
        pd2c::TZoomRange Window;
    };
    const Row rows[] = {
        {"cristobalite side", CristobaliteAndLiquid, 2, 1585, 5.0, false, {{0, 10}, {1500, 1600}}},
        {"corundum side", CorundumAndLiquid, 79.6, 1850, 79.0, true, {{70, 80}, {1800, 1900}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto dig = BuiltinControl(1920, 1080);
        const auto liquidOf = [&](const pd::TFullDataPoint& p) {
            return row.LiquidOnLeft ? p.Phase1Value : p.Phase2Value;
        };
        const auto sweepUp = [&](double degrees, const std::function<void(double)>& check) {
            const pd2c::TPlotMapping& m = dig->Mapping();
            int rowsRead = 0;
            for (int y = m.Y(row.Eutectic); y >= m.Y(row.Eutectic + degrees); --y) {
                dig->MouseMove({}, m.X(row.C), y);
                // The eutectic's line is two pixels wide zoomed in.
                if (dig->AreaUnderCursor() == row.Field) {
                    ASSERT_EQ(dig->CurrentPoint().CoPhases, 2);
                    ++rowsRead;
                    check(liquidOf(dig->CurrentPoint()));
                }
            }
            EXPECT_GT(rowsRead, 0);
        };
        sweepUp(60, [&](double liquid) {
            if (row.LiquidOnLeft) {
                EXPECT_GE(liquid, row.Liquid - 1e-9);
            } else {
                EXPECT_LE(liquid, row.Liquid + 1e-9);
            }
        });
        ASSERT_TRUE(dig->ZoomTo(row.Window));
        dig->Update();
        // The first row off the line.
        std::optional<double> nearest;
        sweepUp(0.5, [&](double liquid) { nearest = nearest.value_or(liquid); });
        EXPECT_NEAR(nearest.value_or(0), row.Liquid, Tolerance);
    }
}

// Whether the point's field reaches two pixels further in every direction on `dig`.
bool Interior(const TPD2cDig& dig, double c, double t) {
    const pd2c::TPlotMapping& m = dig.Mapping();
    const double dc = 2 * m.C.Span() / m.Plot.Width;
    const double dt = 2 * m.T.Span() / m.Plot.Height;
    const std::string field = dig.ReadoutAt(c, t).PhaseName;
    for (const auto& [ec, et] : {std::pair{c - dc, t}, {c + dc, t}, {c, t - dt}, {c, t + dt}}) {
        if (dig.ReadoutAt(ec, et).PhaseName != field) {
            return false;
        }
    }
    return field.find(" | ") == std::string::npos;
}

// At equal diagram values the readout is the same on a small and a large control and on the
// large one zoomed in, wherever the point lies in the window.
TEST(ReadoutSweep, TheSameAtAnySizeAndZoomedIn) {
    const auto small = BuiltinControl(800, 600);
    const auto large = BuiltinControl(1920, 1080);
    const auto zoomed = BuiltinControl(1920, 1080);
    ASSERT_TRUE(zoomed->ZoomTo({{20, 50}, {1600, 1900}}));
    zoomed->Update();
    int compared = 0;
    for (double c = 20.5; c < 50; c += 1.25) {
        for (double t = 1605; t < 1900; t += 7.5) {
            const pd::TFullDataPoint a = small->ReadoutAt(c, t);
            const pd::TFullDataPoint b = large->ReadoutAt(c, t);
            const pd::TFullDataPoint z = zoomed->ReadoutAt(c, t);
            // A boundary is drawn within a pixel of where it lies, so the field map tells the
            // field only of points a little off the boundaries.
            if (!Interior(*small, c, t)) {
                continue;
            }
            SCOPED_TRACE(std::to_string(c) + " %, " + std::to_string(t));
            ++compared;
            ASSERT_NO_FATAL_FAILURE(ExpectSameReadout(b, a));
            ASSERT_NO_FATAL_FAILURE(ExpectSameReadout(z, a));
        }
    }
    EXPECT_GT(compared, 800);
}

// The phases of a two-phase field are named by the single-phase fields across its boundaries,
// also when the boundaries lie outside the zoom window; where the field across is two-phase
// itself nothing names the phase, and the area's own names come first.
TEST(NamedPhases, FromTheFieldsAcrossTheBoundariesOrTheAreasOwnNames) {
    const auto dig = BuiltinControl(1280, 1024);
    const std::string liquid = dig->AreaList()[Liquid].Name;
    const std::string mullite = dig->AreaList()[Mullite].Name;
    const pd::TFullDataPoint full = dig->ReadoutAt(42, 1772);
    ASSERT_EQ(full.PhaseName, dig->AreaList()[MulliteAndLiquid].Name);
    EXPECT_EQ(full.Phase1Name, liquid);
    EXPECT_EQ(full.Phase2Name, mullite);

    ASSERT_TRUE(dig->ZoomTo({{40, 50}, {1700, 1800}}));
    dig->Update();
    const pd::TFullDataPoint zoomed = dig->ReadoutAt(42, 1772);
    EXPECT_EQ(zoomed.Phase1Name, liquid);
    EXPECT_EQ(zoomed.Phase2Name, mullite);
    EXPECT_NEAR(zoomed.Phase1Value, full.Phase1Value, Tolerance);
    EXPECT_NEAR(zoomed.Phase2Value, 72, Tolerance);
    dig->ZoomOut();
    dig->Update();

    // Across a boundary into a two-phase field: no name.
    dig->AreaList()[Liquid].TwoPhase = true;
    EXPECT_EQ(dig->ReadoutAt(42, 1772).Phase1Name, "");
    dig->AreaList()[Liquid].TwoPhase = false;

    // The area's own names win, and swap with the order of the components.
    dig->AreaList()[MulliteAndLiquid].Phase1Name = "L";
    dig->AreaList()[MulliteAndLiquid].Phase2Name = "Mss";
    EXPECT_EQ(dig->ReadoutAt(42, 1772).Phase1Name, "L");
    EXPECT_EQ(dig->ReadoutAt(42, 1772).Phase2Name, "Mss");
    dig->SetDataOrientation(pd2c::doInversed);
    dig->Update();
    const pd::TFullDataPoint inversed = dig->ReadoutAt(58, 1772);
    EXPECT_EQ(inversed.Phase1Name, "Mss");
    EXPECT_EQ(inversed.Phase2Name, "L");
    EXPECT_NEAR(inversed.Phase2Value, 100 - full.Phase1Value, Tolerance);
}

}  // namespace
