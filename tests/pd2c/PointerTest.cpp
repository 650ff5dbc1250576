#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Spl.h"
#include "pd2c/PD2cDig.h"
#include "platform/Bitmap.h"
#include "support/BinaryControlFixture.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;

// Where the boundary curves of the control's data cross the pixel row y, as compositions in
// percent, worked out from the data: each polyline taken to full-view pixels and either
// smoothed by the natural spline through its vertices, evaluated finely, or straight between
// them when the spline refuses it, as the curves are drawn.
std::vector<double> BoundaryCrossings(const TPD2cDig& dig, double y) {
    const pd2c::TPlotMapping& m = dig.Mapping();
    std::vector<double> crossings;
    std::vector<std::pair<double, double>> knots;
    const auto crossingsOf = [&](const std::vector<std::pair<double, double>>& path) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto [x1, y1] = path[i - 1];
            const auto [x2, y2] = path[i];
            if (y1 == y2 || (y - y1) * (y - y2) > 0) {
                continue;
            }
            const double x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
            crossings.push_back(m.CompositionAt(x));
        }
    };
    const auto closePolyline = [&] {
        const int n = static_cast<int>(knots.size());
        if (n >= 2 && n <= numeric::SplineMaxKnots) {
            double X[numeric::SplineMaxKnots + 1] = {};
            double Y[numeric::SplineMaxKnots + 1] = {};
            for (int k = 1; k <= n; ++k) {
                X[k] = knots[static_cast<std::size_t>(k - 1)].first;
                Y[k] = knots[static_cast<std::size_t>(k - 1)].second;
            }
            // 200 points per interval.
            constexpr int steps = 200;
            std::vector<double> T(static_cast<std::size_t>((n - 1) * steps + 2));
            std::vector<double> Out(T.size());
            int count = 0;
            for (int k = 2; k <= n; ++k) {
                for (int j = 0; j <= steps - 1; ++j) {
                    T[static_cast<std::size_t>(++count)] = X[k - 1] + (X[k] - X[k - 1]) * j / steps;
                }
            }
            T[static_cast<std::size_t>(++count)] = X[n];
            std::uint8_t err = 0;
            // The spline takes at most 100 abscissas a call in the control; here any number.
            numeric::CubicSpline(n, X, Y, err, Out.data(), T.data(), count);
            if (err == numeric::SplineOk) {
                std::vector<std::pair<double, double>> path;
                for (int i = 1; i <= count; ++i) {
                    path.emplace_back(T[static_cast<std::size_t>(i)],
                                      Out[static_cast<std::size_t>(i)]);
                }
                crossingsOf(path);
            } else {
                crossingsOf(knots);
            }
        }
        knots.clear();
    };
    const std::size_t used = static_cast<std::size_t>(dig.CurveLastIndex()) + 1;
    for (std::size_t i = 0; i < used; ++i) {
        if (dig.CurveX()[i] == pd2c::SeparatorX) {
            closePolyline();
        } else {
            knots.emplace_back(m.FullX(dig.CurveX()[i]), m.FullY(dig.CurveY()[i]));
        }
    }
    closePolyline();
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

double MassToMole(double w) {
    const double a = w / pd2c_test::MolMassAl2O3;
    return a * 100 / (a + (100 - w) / pd2c_test::MolMassSiO2);
}

struct TProbe {
    double C;  // mass percent of Al2O3 in the built-in data
    double T;
    bool TwoPhase;
};

// A point inside each field of the built-in diagram.
const TProbe Probes[] = {
    {40, 1700, true}, {3, 1600, true},  {50, 1500, true},  {90, 1650, true},
    {75, 1885, true}, {90, 1950, true}, {40, 1900, false}, {75, 1650, false},
};

struct TView {
    const char* Name;
    int Width;
    int Height;
    pd::TCUnits Units;
    bool Inversed;
};

class Readouts : public ::testing::TestWithParam<TView> {
  protected:
    void SetUp() override {
        const TView& view = GetParam();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetGridType(pd2c::gtOutsideScale);  // no grid line under a probe
        dig.SetCUnits(view.Units);
        if (view.Inversed) {
            dig.SetDataOrientation(pd2c::doInversed);
        }
        dig.SetSize(view.Width, view.Height);
        dig.Update();
    }

    // The probe's composition in the control's basis and order, percent.
    double Composition(const TProbe& probe) const {
        const TView& view = GetParam();
        const bool mole = view.Units == pd::cuMolPercents || view.Units == pd::cuMolParts;
        const double c = mole ? MassToMole(probe.C) : probe.C;
        return view.Inversed ? 100 - c : c;
    }

    TPD2cDig dig;
};

// The coexisting phases lie where the boundaries cross the pointer's row (or at the plot's edge,
// the pure component), within two pixels' worth of composition; the lever rule's shares add up
// to CScale. Single-phase fields read no coexisting phases.
TEST_P(Readouts, AgreeWithTheDiagramsGeometry) {
    const pd2c::TPlotMapping& m = dig.Mapping();
    const double scale = dig.CScale() / 100;  // displayed units per percent
    const double tolerance = 2.0 / m.Plot.Width * 100 * scale;
    for (const TProbe& probe : Probes) {
        const double c = Composition(probe);
        SCOPED_TRACE(std::to_string(c) + " %, " + std::to_string(probe.T));
        const int x = m.X(c);
        const int y = m.Y(probe.T);
        dig.MouseMove({}, x, y);
        const pd::TFullDataPoint& point = dig.CurrentPoint();
        ASSERT_GE(dig.AreaUnderCursor(), 0);
        EXPECT_EQ(point.PhaseName, dig.AreaList()[dig.AreaUnderCursor()].Name);
        EXPECT_NEAR(point.A, m.CompositionAt(x) * scale, 1e-9);
        EXPECT_NEAR(point.T, m.TemperatureAt(y), 1e-9);
        if (!probe.TwoPhase) {
            EXPECT_EQ(point.CoPhases, 0);
            EXPECT_EQ(point.Phase1Name, "");
            EXPECT_EQ(point.Phase2Ratio, 0);
            continue;
        }
        ASSERT_EQ(point.CoPhases, 2);
        const std::vector<double> crossings = BoundaryCrossings(dig, y);
        double left = 0;
        std::optional<double> right;
        for (const double crossing : crossings) {
            if (crossing < m.CompositionAt(x)) {
                left = crossing;
            } else if (!right) {
                right = crossing;
            }
        }
        EXPECT_NEAR(point.Phase1Value, left * scale, tolerance);
        EXPECT_NEAR(point.Phase2Value, right.value_or(100) * scale, tolerance);
        if (left == 0) {
            EXPECT_EQ(point.Phase1Name, dig.SubstanceA().Name());
            EXPECT_EQ(point.Phase1Value, 0);
        }
        if (!right) {
            EXPECT_EQ(point.Phase2Name, dig.SubstanceB().Name());
            EXPECT_EQ(point.Phase2Value, dig.CScale());
        }
        EXPECT_NEAR(point.Phase1Ratio + point.Phase2Ratio, dig.CScale(), 1e-9 * dig.CScale());
        EXPECT_NEAR(
            point.Phase1Ratio,
            (point.Phase2Value - point.A) / (point.Phase2Value - point.Phase1Value) * dig.CScale(),
            1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, Readouts,
    ::testing::Values(TView{"MassPercent800x600", 800, 600, pd::cuMassPercents, false},
                      TView{"MassPercent1920x1080", 1920, 1080, pd::cuMassPercents, false},
                      TView{"MolePercent800x600", 800, 600, pd::cuMolPercents, false},
                      TView{"MassFraction800x600", 800, 600, pd::cuMassParts, false},
                      TView{"Inversed800x600", 800, 600, pd::cuMassPercents, true},
                      TView{"InversedMole1920x1080", 1920, 1080, pd::cuMolPercents, true}),
    [](const auto& row) { return std::string(row.param.Name); });

// The built-in diagram at 800 x 600 with the grid over the plot, as the main window shows it.
class Pointer : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetSize(800, 600);
        dig.Update();
    }

    const pd2c::TPlotMapping& Map() const { return dig.Mapping(); }
    void MoveTo(double c, double t) { dig.MouseMove({}, Map().X(c), Map().Y(t)); }

    // The first pixel of the plot's row y, walking right from x, whose colour is `color`.
    int FirstColumnOf(platform::TColor color, int x, int y) const {
        while (dig.Screen().Canvas().Pixel(x, y) != color) {
            ++x;
        }
        return x;
    }

    TPD2cDig dig;
};

TEST_F(Pointer, NothingHappensBeforeTheFirstPaint) {
    TPD2cDig fresh;
    int events = 0;
    fresh.OnMouseMove = [&](platform::Control&, platform::TShiftState, int, int) { ++events; };
    fresh.OnMouseDown = [&](platform::Control&, platform::TMouseButton, platform::TShiftState, int,
                            int) { ++events; };
    fresh.MouseMove({}, 100, 100);
    fresh.MouseDown(platform::mbLeft, platform::ssLeft, 100, 100);
    fresh.MouseUp(platform::mbLeft, {}, 120, 120);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(fresh.CursorOnArea());
    EXPECT_FALSE(fresh.Zoomed());
}

TEST_F(Pointer, TheHostHearsOfAMoveBeforeTheReadoutChanges) {
    MoveTo(40, 1900);
    std::string phaseSeen;
    dig.OnMouseMove = [&](platform::Control&, platform::TShiftState, int, int) {
        phaseSeen = dig.CurrentPoint().PhaseName;
    };
    MoveTo(75, 1650);
    EXPECT_EQ(phaseSeen, dig.AreaList()[0].Name);
    EXPECT_EQ(dig.CurrentPoint().PhaseName, dig.AreaList()[6].Name);
}

TEST_F(Pointer, OnABoundaryTheReadoutNamesTheFieldsItSeparates) {
    // The solidus at 1585 degrees between areas 2 (above) and 5 (below), at 40 %; no grid line
    // on the way to it.
    dig.SetGridType(pd2c::gtOutsideScale);
    dig.Update();
    const int x = Map().X(40);
    const int lineY = Map().Y(1585);
    dig.MouseMove({}, x, lineY - 10);
    ASSERT_EQ(dig.AreaUnderCursor(), 1);
    int y = lineY - 10;
    while (dig.Screen().Canvas().Pixel(x, y) != platform::clBlack) {
        ++y;
    }
    dig.MouseMove({}, x, y);
    EXPECT_TRUE(dig.DivisionPoint());
    EXPECT_EQ(dig.DivisionText(), "Division Point");
    EXPECT_EQ(dig.AreaUnderCursor(), -1);
    EXPECT_EQ(dig.CurrentPoint().PhaseName,
              dig.AreaList()[1].Name + " | " + dig.AreaList()[4].Name);
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 0);

    dig.MouseMove({}, x, lineY + 10);
    EXPECT_FALSE(dig.DivisionPoint());
    EXPECT_EQ(dig.DivisionText(), "");
    EXPECT_EQ(dig.AreaUnderCursor(), 4);
}

TEST_F(Pointer, OnAGridLineInsideOneAreaThatAreaIsFound) {
    // The grid line of 40 % runs through the liquid at 2000 degrees.
    MoveTo(75, 1650);
    const int x = Map().X(40);
    const int y = Map().Y(2000);
    int lineX = x - 2;
    while (dig.Screen().Canvas().Pixel(lineX, y) != platform::clBlack) {
        ++lineX;
    }
    ASSERT_LE(lineX, x + 2);
    dig.MouseMove({}, lineX, y);
    EXPECT_FALSE(dig.DivisionPoint());
    EXPECT_EQ(dig.AreaUnderCursor(), 0);
    EXPECT_EQ(dig.CurrentPoint().PhaseName, dig.AreaList()[0].Name);
}

// Whatever lies on the screen at the pointer, a white pixel, a black one or another area's
// colour, the readout is that of the diagram there.
TEST_F(Pointer, TheScreensPixelsChangeNoReadout) {
    const int x = Map().X(50);
    const int y = Map().Y(1750);
    dig.MouseMove({}, x, y);
    const pd::TFullDataPoint clean = dig.CurrentPoint();
    ASSERT_EQ(clean.CoPhases, 2);
    for (const platform::TColor c : {platform::clWhite, platform::clBlack, pd::AreaColors[0]}) {
        MoveTo(75, 1650);
        for (int dx = -3; dx <= 3; ++dx) {
            dig.Canvas().SetPixel(x + dx, y, c);
        }
        dig.MouseMove({}, x, y);
        EXPECT_EQ(dig.AreaUnderCursor(), 1);
        EXPECT_FALSE(dig.DivisionPoint());
        EXPECT_EQ(dig.CurrentPoint().PhaseName, clean.PhaseName);
        EXPECT_EQ(dig.CurrentPoint().Phase1Value, clean.Phase1Value);
        EXPECT_EQ(dig.CurrentPoint().Phase2Ratio, clean.Phase2Ratio);
    }
}

TEST_F(Pointer, OnThePlotsEdgeTheCompositionIsTheLimitAndTheFieldThatInside) {
    MoveTo(75, 1650);
    dig.MouseMove({}, Map().Plot.Left, Map().Y(1900));
    EXPECT_TRUE(dig.CursorOnArea());
    EXPECT_EQ(dig.CurrentPoint().A, dig.LowCLimit());
    EXPECT_EQ(dig.AreaUnderCursor(), 0);
}

TEST_F(Pointer, LeavingThePlotClearsTheReadoutAndTheTablesGoWithTheRepaint) {
    dig.SetMouseGrid(true);
    const platform::TBitmap before = dig.Screen();
    MoveTo(43, 1650);
    ASSERT_EQ(dig.CurrentPoint().CoPhases, 2);
    EXPECT_FALSE(dig.PaintPending());
    dig.MouseMove({}, 5, 5);
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_EQ(dig.AreaUnderCursor(), -1);
    const pd::TFullDataPoint& point = dig.CurrentPoint();
    EXPECT_EQ(point.A, 0);
    EXPECT_EQ(point.T, 0);
    EXPECT_EQ(point.CoPhases, 0);
    EXPECT_EQ(point.PhaseName, "");
    EXPECT_EQ(point.Phase2Name, "");
    EXPECT_EQ(point.Phase1Ratio, 0);
    EXPECT_EQ(dig.Cursor(), platform::crArrow);
    EXPECT_TRUE(dig.PaintPending());
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
}

// A readout taken in other units or another order would show in the new ones: a change clears
// it, and the paint that follows takes it afresh where the pointer stands, as a move there would.
TEST_F(Pointer, AUnitOrOrderChangeRetakesTheReadoutAtThePointer) {
    dig.SetGridType(pd2c::gtOutsideScale);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"mole fraction", [&] { dig.SetCUnits(pd::cuMolParts); }},
        {"Kelvin", [&] { dig.SetTUnits(pd::tuK); }},
        {"inverted order", [&] { dig.SetDataOrientation(pd2c::doInversed); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        dig.Update();
        // In "mullite + liquid" whatever the units: 30 % of the way up the temperature axis.
        const int x = Map().X(48);
        const int y = Map().Y(dig.LowTLimit() + 0.3 * (dig.HighTLimit() - dig.LowTLimit()));
        dig.MouseMove({}, x, y);
        ASSERT_EQ(dig.CurrentPoint().CoPhases, 2);
        change();
        EXPECT_FALSE(dig.CursorOnArea());
        EXPECT_EQ(dig.CurrentPoint().CoPhases, 0);
        EXPECT_EQ(dig.CurrentPoint().A, 0);
        EXPECT_EQ(dig.AreaUnderCursor(), -1);
        dig.Update();
        EXPECT_TRUE(dig.CursorOnArea());
        const pd::TFullDataPoint retaken = dig.CurrentPoint();
        EXPECT_EQ(retaken.CoPhases, 2);
        EXPECT_NEAR(retaken.Phase1Ratio + retaken.Phase2Ratio, dig.CScale(), 1e-9);
        dig.MouseMove({}, x, y);
        EXPECT_EQ(dig.CurrentPoint().A, retaken.A);
        EXPECT_EQ(dig.CurrentPoint().T, retaken.T);
        EXPECT_EQ(dig.CurrentPoint().Phase2Value, retaken.Phase2Value);
    }
}

TEST_F(Pointer, TheCursorIsACrossHairWithoutGuidesAndAnArrowWithThem) {
    MoveTo(40, 1900);
    EXPECT_EQ(dig.Cursor(), platform::crCross);
    dig.SetMouseGrid(true);
    MoveTo(40, 1900);
    EXPECT_EQ(dig.Cursor(), platform::crArrow);
}

// Guides are drawn with an inverting pen and erased by drawing them again, before any pixel is
// read; a repaint draws them once more so that the next move still erases them.
TEST_F(Pointer, GuidesFollowThePointerAndNeverDisturbTheReadings) {
    dig.SetGridType(pd2c::gtOutsideScale);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    const platform::TBitmap clean = dig.Screen();
    dig.SetMouseGrid(true);
    const int x = Map().X(40);
    const int y = Map().Y(1650);
    const auto inverted = [&](int px, int py) {
        return static_cast<platform::TColor>(~clean.Canvas().Pixel(px, py) & 0xFFFFFFu);
    };
    dig.MouseMove({}, x, y);
    EXPECT_EQ(dig.Screen().Canvas().Pixel(x + 50, y), inverted(x + 50, y));
    EXPECT_EQ(dig.Screen().Canvas().Pixel(x, y - 50), inverted(x, y - 50));
    const pd::TFullDataPoint first = dig.CurrentPoint();
    // Along its own horizontal guide: the readings stay those of the picture.
    dig.MouseMove({}, x + 1, y);
    EXPECT_EQ(dig.CurrentPoint().PhaseName, first.PhaseName);
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 2);
    EXPECT_EQ(dig.CurrentPoint().Phase1Value, first.Phase1Value);

    dig.Repaint();
    dig.MouseMove({}, 5, 5);  // leaving erases them
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), clean), "");
}

TEST_F(Pointer, DrawingTheGuidesTwiceLeavesTheScreenAsItWas) {
    dig.SetMouseGrid(true);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    const platform::TBitmap clean = dig.Screen();
    for (const auto& [c, t] : {std::pair{40.0, 1650.0}, {72.0, 1585.0}, {0.0, 2100.0}}) {
        MoveTo(c, t);
    }
    EXPECT_NE(platform::testing::Difference(dig.Screen(), clean), "");
    // Switched off, the guides go at once; neither a repaint nor a movement brings them back.
    dig.SetMouseGrid(false);
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), clean), "");
    dig.Repaint();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), clean), "");
    MoveTo(50, 1700);
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), clean), "");
}

}  // namespace
