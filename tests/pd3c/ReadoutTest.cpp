#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cTables.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "support/PictureCompare.h"
#include "support/TernaryControlFixture.h"
#include "support/TernaryPictures.h"

namespace {

using ternary_picture::At;

// ---- The table layers ------------------------------------------------------------------------

struct TemperatureRow {
    double T;  // in Units
    pd::TTUnits Units;
    const char* Text;
};

TEST(TemperatureText, IsWholeDegreesInTheUnitShown) {
    const TemperatureRow rows[] = {
        {1500, pd::tuC, "T: 1500C"},   {1773.15, pd::tuK, "T: 1773K"},
        {2732, pd::tuF, "T: 2732F"},   {0, pd::tuK, "T: 0K"},
        {32, pd::tuF, "T: 32F"},       {1234.4, pd::tuC, "T: 1234C"},
        {1234.6, pd::tuC, "T: 1235C"}, {-40, pd::tuF, "T: -40F"},
    };
    for (const TemperatureRow& row : rows) {
        EXPECT_EQ(pd3c::TemperatureText(row.T, row.Units), row.Text)
            << row.T << " in unit " << int(row.Units);
    }
}

pd3c::TTriangleMapping MappingOfControl(int width, int height) {
    pd3c::TTriangleMapping m;
    m.Tri = pd3c::ComputeTriangleLayout(width, height, true).Tri;
    return m;
}

// The height of a text row of the tables' font for a triangle of that width.
int RowHeight(const pd3c::TTriangleMapping& m, const char* text) {
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font() = pd::DiagramFont(m.Tri.Width, 2, 8);
    return scratch.Canvas().TextHeight(text);
}

class TableLayers : public ::testing::TestWithParam<std::pair<int, int>> {};

// The values box ends at the triangle's bottom-right corner's x and spans five rows of "0" from
// the apex's row; its shadow runs down its right side from half a row below its top and under
// its bottom for half a row.
TEST_P(TableLayers, TheValuesBoxIsRightAlignedWithTheTrianglesCornerAndFiveRowsHigh) {
    const auto [width, height] = GetParam();
    const pd3c::TTriangleMapping m = MappingOfControl(width, height);
    platform::TBitmap picture = platform::testing::Filled(width, height, platform::clWhite);
    const pd3c::TReadoutTables tables{"SubA", "SubB", "SubC", {}, 0, true, 100, pd::tuC};
    pd3c::DrawValuesTable(picture.Canvas(), m, tables, {{20, 30, 50}, 1500});

    const int R = m.Tri.Right();
    const int top = m.Tri.Top;
    const int zh = RowHeight(m, "0");
    EXPECT_EQ(At(picture, R - 1, top), platform::clBlack);
    EXPECT_EQ(At(picture, R - 1, top + 5 * zh - 1), platform::clBlack);
    EXPECT_EQ(At(picture, R - 1, top - 1), platform::clWhite);
    // The shadow: beside the box from half a row down, under it for half a row.
    EXPECT_EQ(At(picture, R, top), platform::clWhite);
    EXPECT_EQ(At(picture, R, top + zh / 2), platform::clBlack);
    EXPECT_EQ(At(picture, R, top + 5 * zh), platform::clBlack);
    EXPECT_EQ(At(picture, R, top + static_cast<int>(5.5 * zh)), platform::clWhite);
    // The box's top edge runs left from R; left of it the picture is untouched.
    int left = R - 1;
    while (At(picture, left - 1, top) == platform::clBlack) {
        --left;
    }
    EXPECT_EQ(At(picture, left, top + 5 * zh - 1), platform::clBlack);
    EXPECT_LT(left, R - 40);
}

// With the legend on the coexisting-phases box starts as many rows below the apex's row as
// there are areas; without it two rows above.
TEST_P(TableLayers, TheCoPhasesBoxStandsBelowTheLegendOrTwoRowsAboveTheApex) {
    const auto [width, height] = GetParam();
    const pd3c::TTriangleMapping m = MappingOfControl(width, height);
    std::vector<pd3c::TTernaryArea> areas(16);
    for (const bool legend : {true, false}) {
        platform::TBitmap picture = platform::testing::Filled(width, height, platform::clWhite);
        const pd3c::TReadoutTables tables{"A", "B", "C", areas, 8, legend, 100, pd::tuC};
        pd3c::DrawCoPhasesTable(picture.Canvas(), m, tables, "liquid + A");
        platform::TBitmap scratch(1, 1);
        scratch.Canvas().Font() = pd::DiagramFont(m.Tri.Width, 2, 8);
        const int hw = scratch.Canvas().TextWidth("H");
        const int hh = scratch.Canvas().TextHeight("H");
        const int x0 = m.Tri.Right() + hw;
        const int y0 = m.Tri.Top + (legend ? 8 : -2) * hh;
        EXPECT_EQ(At(picture, x0, y0), platform::clBlack) << legend;
        EXPECT_EQ(At(picture, x0, y0 - 1), platform::clWhite) << legend;
        EXPECT_EQ(At(picture, x0 - 1, y0), platform::clWhite) << legend;
        EXPECT_EQ(At(picture, x0, y0 + 8 * hh - 1), platform::clBlack) << legend;

        // Erasing covers the box and its shadow with the paper.
        pd3c::EraseCoPhasesTable(picture.Canvas(), m, tables, platform::clSilver, width);
        int black = 0;
        for (int y = y0; y < y0 + 9 * hh; ++y) {
            for (int x = x0; x < width; ++x) {
                black += At(picture, x, y) == platform::clBlack ? 1 : 0;
            }
        }
        EXPECT_EQ(black, 0) << legend;
        EXPECT_EQ(At(picture, width - 1, y0), platform::clWhite) << "the last column stays";
    }
}

INSTANTIATE_TEST_SUITE_P(ControlSizes, TableLayers,
                         ::testing::Values(std::pair{469, 322}, std::pair{800, 600},
                                           std::pair{1920, 1080}));

// ---- Readouts on the sample ------------------------------------------------------------------

struct ReadoutRow {
    const char* Name;
    int Width;
    int Height;
    pd3c::TTCalcMethod Method;
};

class SampleReadouts : public ::testing::TestWithParam<ReadoutRow> {};

// Across a grid of pointer positions well inside each field of the sample (guide lines on, so
// that every reading happens with lines drawn and erased around it), the contents add up to
// 100, lie within a pixel's worth of the composition the pixel was taken from, the field is
// the one the pointer is in, and the temperature is the field's model at the contents read.
// Where a model has no surface (none of the sample's fields, since each holds 6 to 10
// points) the readout has none.
TEST_P(SampleReadouts, AgreeWithTheMappingAndTheFieldsTemperatureModels) {
    const ReadoutRow& row = GetParam();
    pd3c::TPD3cDig dig;
    pd3c_test::PaintSample(dig, row.Width, row.Height);
    dig.SetTCalcMethod(row.Method);
    dig.SetMouseGrid(true);
    dig.Update();
    const pd3c::TTriangleMapping& full = dig.Mapping();
    const double pixelsWorth = 100.0 / full.Tri.Height;

    int probes[3] = {0, 0, 0};
    for (double b = 2.5; b < 100; b += 5) {
        for (double a = 2.5; a + b < 100; a += 5) {
            const platform::TPoint p = full.FullPixel(a, b);
            int field = -1;
            bool clear = ternary_picture::DepthInTriangle(full, p.X, p.Y) > 6;
            for (int f = 0; f < 3; ++f) {
                const double d = ternary_picture::DistanceToField(full, f, p.X, p.Y);
                if (d == 0) {
                    field = f;
                } else if (d < 6) {
                    clear = false;
                }
            }
            if (field < 0 || !clear) {
                continue;
            }
            dig.MouseMove({}, p.X, p.Y);
            const pd::TFullDataPoint& at = dig.CurrentPoint();
            SCOPED_TRACE(testing::Message()
                         << "at (" << a << ", " << b << ") pixel " << p.X << ", " << p.Y);
            ++probes[field];
            EXPECT_NEAR(at.A + at.B + at.C, 100, 1e-9);
            EXPECT_NEAR(at.A, a, pixelsWorth);
            EXPECT_NEAR(at.B, b, pixelsWorth);
            EXPECT_NEAR(at.C, 100 - a - b, pixelsWorth);
            ASSERT_EQ(dig.HotArea(), field);
            std::optional<double> expected;
            switch (row.Method) {
                case pd3c::tcAltitude:
                    expected = dig.AltitudeTemperature(field, at.A, at.B);
                    break;
                case pd3c::tcPolynomial:
                    expected = dig.PolynomialTemperature(field, at.A, at.B);
                    break;
                default:
                    expected = dig.TriangulatedTemperature(field, at.A, at.B);
                    break;
            }
            if (expected) {
                EXPECT_DOUBLE_EQ(at.T, *expected);
            } else {
                EXPECT_TRUE(std::isnan(at.T)) << at.T;
            }
        }
    }
    for (int f = 0; f < 3; ++f) {
        EXPECT_GE(probes[f], 8) << "field " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndMethods, SampleReadouts,
    ::testing::Values(ReadoutRow{"Small", 469, 322, pd3c::tcAltitude},
                      ReadoutRow{"Medium", 800, 600, pd3c::tcAltitude},
                      ReadoutRow{"Large", 1920, 1080, pd3c::tcAltitude},
                      ReadoutRow{"MediumPolynomial", 800, 600, pd3c::tcPolynomial},
                      ReadoutRow{"LargePolynomial", 1920, 1080, pd3c::tcPolynomial},
                      ReadoutRow{"SmallTriangulation", 469, 322, pd3c::tcTriangulation},
                      ReadoutRow{"LargeTriangulation", 1920, 1080, pd3c::tcTriangulation}),
    [](const auto& row) { return std::string(row.param.Name); });

class Readouts : public pd3c_test::TernaryControlTest {
  protected:
    void SetUp() override {
        TernaryControlTest::SetUp();
        pd3c_test::PaintSample(dig, 800, 600);
    }

    platform::TPoint At(double a, double b) const { return pd3c_test::PixelOf(dig, a, b); }

    pd3c::TPD3cDig dig;
};

// A pointer moving right along a row with the guide lines on lands, a pixel further, on its own
// previous horizontal line: read before the lines are erased, that pixel would show no area and
// the temperature would stand still.
TEST_F(Readouts, MovingAlongARowWithGuidesReadsEveryPixelsArea) {
    dig.SetMouseGrid(true);
    for (const bool rightwards : {true, false}) {
        const platform::TPoint start = At(70, 15);
        for (int step = 0; step < 30; ++step) {
            const int x = start.X + (rightwards ? step : -step);
            dig.MouseMove({}, x, start.Y);
            ASSERT_EQ(dig.HotArea(), 0) << "step " << step;
            const pd::TFullDataPoint& p = dig.CurrentPoint();
            EXPECT_DOUBLE_EQ(p.T, dig.AltitudeTemperature(0, p.A, p.B)) << "step " << step;
        }
    }
}

// Over white paper there is no field and so no temperature, rather than the last field's; on a
// boundary the temperature is that of the fields on either side, whose models meet there.
TEST_F(Readouts, OverWhitePaperThereIsNoTemperatureAndOnABoundaryTheFieldsOnBothSidesGiveIt) {
    // Two areas in use: C's field stays white.
    dig.SetAreas(2);
    dig.Update();
    dig.MouseMove({}, At(62, 17).X, At(62, 17).Y);
    ASSERT_EQ(dig.HotArea(), 0);
    ASSERT_GT(dig.CurrentPoint().T, 0);

    dig.MouseMove({}, At(13, 17).X, At(13, 17).Y);
    EXPECT_EQ(dig.HotArea(), -1);
    EXPECT_TRUE(std::isnan(dig.CurrentPoint().T));
    EXPECT_EQ(pd3c::TemperatureText(dig.CurrentPoint().T, dig.TUnits()), "T: —");
    EXPECT_NEAR(dig.CurrentPoint().A, 13, 0.5);

    // On the boundary between A's and B's fields, half way from E (35, 30) to E_AB (55, 45).
    dig.SetAreas(3);
    dig.SetTCalcMethod(pd3c::tcTriangulation);
    dig.Update();
    const platform::TPoint mid = At(45, 37.5);
    bool found = false;
    for (int dx = -3; dx <= 3 && !found; ++dx) {
        if (dig.Screen().Canvas().Pixel(mid.X + dx, mid.Y) != platform::clBlack) {
            continue;
        }
        dig.MouseMove({}, mid.X + dx, mid.Y);
        found = dig.DivisionPoint();
    }
    ASSERT_TRUE(found) << "no division point near the boundary";
    EXPECT_EQ(dig.DivisionText(), "Division Point");
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    const double inA = *dig.TriangulatedTemperature(0, p.A, p.B);
    const double inB = *dig.TriangulatedTemperature(1, p.A, p.B);
    EXPECT_DOUBLE_EQ(p.T, (inA + inB) / 2);
}

// Over a two-phase area the table names it; over a one-phase area its place is paper.
TEST_F(Readouts, TheCoPhasesTableFollowsTheTwoPhaseArea) {
    dig.AreaList()[1].TwoPhase = true;
    dig.AreaList()[1].Name = "liquid + B";
    dig.Invalidate();
    dig.Update();
    platform::TBitmap scratch(1, 1);
    scratch.Canvas().Font() = pd::DiagramFont(dig.TriWidth(), 2, 8);
    const int x0 = dig.Mapping().Tri.Right() + scratch.Canvas().TextWidth("H");
    const int y0 = dig.TriTop() + 3 * scratch.Canvas().TextHeight("H");
    const auto boxShown = [&] { return dig.Screen().Canvas().Pixel(x0, y0) == platform::clBlack; };
    ASSERT_FALSE(boxShown());

    dig.MouseMove({}, At(22, 63).X, At(22, 63).Y);
    EXPECT_EQ(dig.CoPhases(), 2);
    EXPECT_TRUE(boxShown());
    dig.MouseMove({}, At(62, 17).X, At(62, 17).Y);
    EXPECT_EQ(dig.CoPhases(), 0);
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(dig.Screen().Canvas().Pixel(x0, y0), platform::ColorToRGB(dig.PaperColor()));
}

// A reading taken before a change of units or corners would be shown in the new ones: it goes
// at once, and the next paint reads the pointer's position again, in the new units.
TEST_F(Readouts, AChangeOfUnitsOrCornersReadsThePointerAgainAtTheNextPaint) {
    const std::vector<std::pair<const char*, std::function<void(pd3c::TPD3cDig&)>>> changes = {
        {"mass basis", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMassPercents); }},
        {"fractions", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMolParts); }},
        {"corners", [](pd3c::TPD3cDig& d) { d.SetDataOrientation(pd3c::doCBA); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        pd3c::TPD3cDig control;
        pd3c_test::PaintSample(control, 800, 600);
        control.AreaList()[1].TwoPhase = true;
        const platform::TPoint p = pd3c_test::PixelOf(control, 22, 63);
        control.MouseMove({}, p.X, p.Y);
        ASSERT_TRUE(control.CursorOnArea());
        ASSERT_EQ(control.CoPhases(), 2);

        change(control);
        EXPECT_FALSE(control.CursorOnArea());
        EXPECT_EQ(control.HotArea(), -1);
        EXPECT_EQ(control.CoPhases(), 0);
        EXPECT_EQ(control.CurrentPoint().A, 0);
        EXPECT_EQ(control.CurrentPoint().T, 0);

        control.Update();
        EXPECT_TRUE(control.CursorOnArea());
        const pd::TFullDataPoint again = control.CurrentPoint();
        const int area = control.HotArea();
        EXPECT_EQ(control.CoPhases(), area == 1 ? 2 : 0);
        control.MouseMove({}, p.X, p.Y);
        EXPECT_EQ(control.HotArea(), area);
        EXPECT_EQ(again.A, control.CurrentPoint().A);
        EXPECT_EQ(again.B, control.CurrentPoint().B);
        EXPECT_EQ(again.T, control.CurrentPoint().T);
        EXPECT_GT(again.T, 0);
    }
}

// In fraction units the contents read as fractions, the mark's too.
TEST_F(Readouts, InFractionUnitsTheContentsAreFractionsAndTheMarksToo) {
    pd3c_test::SwitchToFractions(dig);
    dig.SetMarkMode(true);
    const platform::TPoint centre = At(100.0 / 3, 100.0 / 3);
    dig.MouseMove({}, centre.X, centre.Y);
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    EXPECT_NEAR(p.A + p.B + p.C, 1, 1e-12);
    const double pixelsWorth = 1.0 / dig.TriHeight();
    EXPECT_NEAR(p.A, 1.0 / 3, pixelsWorth);
    EXPECT_NEAR(p.B, 1.0 / 3, pixelsWorth);
    // The temperature is the model's at the contents in percent.
    EXPECT_DOUBLE_EQ(p.T, dig.AltitudeTemperature(dig.HotArea(), p.A * 100, p.B * 100));

    pd3c_test::Click(dig, platform::mbRight, centre.X, centre.Y);
    EXPECT_TRUE(dig.MarkedPoint().Visible);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, p.A);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().B, p.B);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().T, p.T);
}

}  // namespace
