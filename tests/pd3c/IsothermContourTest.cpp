// The isotherms as contour lines of the grid temperatures: where a level crosses on a surface
// known exactly, lines that never cross each other, lines that end where their field ends, lines
// made again from the kept grid without a single temperature evaluated, and lines that stay on
// the picture while zoomed in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "pd3c/Pd3cIsothermGrid.h"
#include "pd3c/Pd3cLayers.h"
#include "support/TernarySample.h"

namespace {

using pd3c::TIsothermChain;
using pd3c::TIsothermGrid;
using pd3c::TIsothermLine;
using pd3c::TIsothermPoint;

// The field and the temperature of a grid point (A, B in percent); a field below 0 is none.
struct TSyntheticPoint {
    int Area = 0;
    std::optional<double> T;
};
using TSurface = std::function<TSyntheticPoint(double a, double b)>;

TIsothermGrid SyntheticGrid(float step, const TSurface& surface) {
    TIsothermGrid grid(step);
    const pd3c::TIsothermLattice& lattice = grid.Lattice();
    for (int i = 1; i <= lattice.Rows(); ++i) {
        std::vector<pd3c::TGridSample> row;
        for (int s = 1; s <= i - 1; ++s) {
            const TSyntheticPoint p = surface(lattice.PointA(i, s), lattice.RowB(i));
            pd3c::TGridSample sample;
            sample.Recognised = true;
            sample.Area = static_cast<std::int8_t>(p.Area);
            if (p.Area >= 0 && p.T) {
                sample.T = *p.T;
                sample.Degrees = static_cast<std::int32_t>(std::lround(*p.T));
                sample.HasTemperature = true;
            }
            row.push_back(sample);
        }
        grid.AddRow(row);
    }
    return grid;
}

// T = 1000 + 10 A + 4 B: linear in the composition, so linear interpolation along an edge is
// exact and every point of a level's line lies on the level to the precision of the stored
// float coordinates.
double Linear(double a, double b) {
    return 1000 + 10 * a + 4 * b;
}

TEST(IsothermContours, OnALinearSurfaceEachLevelIsOneStraightOpenLineExactlyOnItsLevel) {
    for (const float step : {1.0f, 0.25f}) {
        const TIsothermGrid grid = SyntheticGrid(step, [](double a, double b) {
            return TSyntheticPoint{0, Linear(a, b)};
        });
        for (const double level : {1100.0, 1425.5, 1800.0}) {
            SCOPED_TRACE(::testing::Message() << "step " << step << ", level " << level);
            const std::vector<TIsothermLine> lines = pd3c::ContourLevel(grid, level);
            ASSERT_EQ(lines.size(), 1U);
            const TIsothermLine& line = lines.front();
            EXPECT_FALSE(line.Closed);
            EXPECT_EQ(line.Area, 0);
            ASSERT_GE(line.Points.size(), 2U);
            for (const TIsothermPoint& p : line.Points) {
                // A float coordinate near 50 is exact to about 4e-6; T moves 10 per percent.
                EXPECT_NEAR(Linear(p.A, p.B), level, 1e-3) << p.A << ", " << p.B;
            }
            // In order along the line: B falls (or A rises) monotonically from one end.
            const bool down = line.Points.front().B > line.Points.back().B;
            for (std::size_t k = 1; k < line.Points.size(); ++k) {
                const float before = line.Points[k - 1].B;
                const float after = line.Points[k].B;
                EXPECT_TRUE(down ? after <= before : after >= before) << "point " << k;
            }
        }
    }
}

// The segments of all lines of all levels, as plain pairs of points.
struct TSegment {
    TIsothermPoint From;
    TIsothermPoint To;
    std::size_t Level;
    std::size_t Line;
};

std::vector<TSegment> Segments(std::span<const TIsothermChain> chains) {
    std::vector<TSegment> segments;
    for (std::size_t j = 0; j < chains.size(); ++j) {
        for (std::size_t l = 0; l < chains[j].Lines.size(); ++l) {
            const TIsothermLine& line = chains[j].Lines[l];
            const std::size_t n = line.Points.size();
            for (std::size_t k = 0; k + 1 < n + (line.Closed ? 1 : 0); ++k) {
                segments.push_back({line.Points[k], line.Points[(k + 1) % n], j, l});
            }
        }
    }
    return segments;
}

double Cross(const TIsothermPoint& o, const TIsothermPoint& p, const TIsothermPoint& q) {
    return (static_cast<double>(p.A) - o.A) * (static_cast<double>(q.B) - o.B) -
           (static_cast<double>(p.B) - o.B) * (static_cast<double>(q.A) - o.A);
}

// Whether the two segments cross properly: each one's ends lie strictly on either side of the
// other. Touching ends, as neighbouring segments of one line do, is no crossing.
bool Crosses(const TSegment& s, const TSegment& t) {
    const double d1 = Cross(s.From, s.To, t.From);
    const double d2 = Cross(s.From, s.To, t.To);
    const double d3 = Cross(t.From, t.To, s.From);
    const double d4 = Cross(t.From, t.To, s.To);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Every pair of segments whose boxes meet, found by sweeping them in order of their lowest A.
std::optional<std::string> FirstCrossing(std::vector<TSegment> segments) {
    const auto low = [](const TSegment& s) { return std::min(s.From.A, s.To.A); };
    const auto high = [](const TSegment& s) { return std::max(s.From.A, s.To.A); };
    std::sort(segments.begin(), segments.end(),
              [&](const TSegment& x, const TSegment& y) { return low(x) < low(y); });
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t k = i + 1; k < segments.size() && low(segments[k]) <= high(segments[i]);
             ++k) {
            if (Crosses(segments[i], segments[k])) {
                std::ostringstream where;
                const TSegment& s = segments[i];
                const TSegment& t = segments[k];
                where << "level " << s.Level << " line " << s.Line << " (" << s.From.A << ", "
                      << s.From.B << ")-(" << s.To.A << ", " << s.To.B << ") crosses level "
                      << t.Level << " line " << t.Line << " (" << t.From.A << ", " << t.From.B
                      << ")-(" << t.To.A << ", " << t.To.B << ")";
                return where.str();
            }
        }
    }
    return std::nullopt;
}

TEST(IsothermContours, NoTwoLinesCross) {
    struct Case {
        const char* Name;
        pd3c::TTCalcMethod Method;
        float Step;
    };
    const Case cases[] = {
        {"altitude, 0.5", pd3c::tcAltitude, 0.5f},
        {"altitude, 1", pd3c::tcAltitude, 1.0f},
        {"polynomial, 0.25", pd3c::tcPolynomial, 0.25f},
    };
    for (const Case& c : cases) {
        pd3c::TPD3cDig dig;
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(900, 700);
        dig.SetTCalcMethod(c.Method);
        dig.SetDrawIsotherms(true);
        dig.Isotherms().SetGraphType(pd3c::itPolyline);
        dig.Isotherms().SetMethodStep(c.Step);
        // A hot isotherm between two levels, and levels every 50 degrees.
        dig.SetHotIsotherm(1620);
        dig.FinishIsotherms();
        const std::vector<TSegment> segments = Segments(dig.IsothermPoints());
        EXPECT_GT(segments.size(), 500U) << c.Name;
        const std::optional<std::string> crossing = FirstCrossing(segments);
        EXPECT_FALSE(crossing) << c.Name << ": " << crossing.value_or("");
    }
}

// The sweep finds a crossing where there is one.
TEST(IsothermContours, TheCrossingCheckFindsTwoLinesThatCross) {
    std::vector<TIsothermChain> chains(2);
    chains[0].Lines.push_back({{{10, 10}, {20, 10}, {30, 10}}, false, 0});
    chains[1].Lines.push_back({{{5, 5}, {15, 5}, {27, 15}}, false, 0});
    EXPECT_TRUE(FirstCrossing(Segments(chains)));
    chains[1].Lines.front().Points.back() = {25, 9};
    EXPECT_FALSE(FirstCrossing(Segments(chains)));
}

// Two fields meeting along C = 40 with one temperature field running smoothly across: every level
// that reaches the boundary is cut there into a line in each field, and no line has a point in
// the other field's cells.
TEST(IsothermContours, LinesAreSplitWhereTheFieldChanges) {
    const auto field = [](double a, double b) { return 100 - a - b < 40 ? 0 : 1; };
    const TIsothermGrid grid = SyntheticGrid(0.5f, [&](double a, double b) {
        return TSyntheticPoint{field(a, b), 1000 + 8 * b + 2 * (100 - a - b)};
    });
    for (const double level : {1200.0, 1300.0, 1400.0}) {
        SCOPED_TRACE(level);
        const std::vector<TIsothermLine> lines = pd3c::ContourLevel(grid, level);
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_NE(lines[0].Area, lines[1].Area);
        for (const TIsothermLine& line : lines) {
            EXPECT_FALSE(line.Closed);
            for (const TIsothermPoint& p : line.Points) {
                const double c = 100 - static_cast<double>(p.A) - p.B;
                // A cell of one field lies wholly on its side; a crossing on one of its edges
                // is on that side too, a grid step from the other field's points at most.
                EXPECT_TRUE(line.Area == 0 ? c <= 40 : c >= 40) << p.A << ", " << p.B;
            }
        }
    }
    // A point without a temperature leaves its cells out as a field boundary does: a closed
    // level round a hole is open at it.
    const TIsothermGrid holed = SyntheticGrid(1.0f, [](double a, double b) {
        const double r = std::hypot(a - 33, b - 33);
        return TSyntheticPoint{0, r < 1 ? std::nullopt : std::optional<double>(1000 + 10 * r)};
    });
    const std::vector<TIsothermLine> round = pd3c::ContourLevel(holed, 1150);
    ASSERT_EQ(round.size(), 1U);
    EXPECT_TRUE(round[0].Closed);
    EXPECT_GT(round[0].Points.size(), 20U);
}

// A level only one grid point reaches would be a loop round that point alone: noise of the
// estimate, left out. Two neighbouring points make a loop that stays.
TEST(IsothermContours, ALoopRoundASingleGridPointIsLeftOut) {
    for (const int spikes : {1, 2}) {
        const TIsothermGrid grid = SyntheticGrid(1.0f, [&](double a, double b) {
            const bool spike = b == 30 && (a == 40 || (spikes == 2 && a == 41));
            return TSyntheticPoint{0, spike ? 1100.0 : 1000.0};
        });
        const std::vector<TIsothermLine> lines = pd3c::ContourLevel(grid, 1050);
        EXPECT_EQ(lines.size(), spikes == 1 ? 0U : 1U) << spikes;
    }
}

struct SplineSample {
    pd3c::TPD3cDig dig;
    int steps = 0;

    SplineSample() {
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(800, 600);
        dig.SetDrawIsotherms(true);
        dig.SetDrawTPoints(true);
        dig.Isotherms().SetGraphType(pd3c::itSpline);
        dig.OnIsothermCalcStep = [this](platform::Control&) { ++steps; };
        dig.FinishIsotherms();
    }

    std::vector<TIsothermChain> Chains() const {
        return {dig.IsothermPoints().begin(), dig.IsothermPoints().end()};
    }
};

// A setting of how the isotherms are drawn, or of how they are made of the grid, makes them
// again from the kept grid temperatures: no computation starts and the grid is the same object.
TEST(IsothermContours, StyleChangesMakeTheIsothermsAgainWithoutEvaluatingATemperature) {
    struct Case {
        const char* Name;
        std::function<void(pd3c::TPD3cDig&)> Change;
        bool SameChains;
    };
    const Case cases[] = {
        {"step", [](pd3c::TPD3cDig& d) { d.Isotherms().SetStep(50); }, true},
        {"labels", [](pd3c::TPD3cDig& d) { d.Isotherms().SetSigned(false); }, true},
        {"label step", [](pd3c::TPD3cDig& d) { d.Isotherms().SetSignStep(25); }, true},
        {"colour", [](pd3c::TPD3cDig& d) { d.Isotherms().SetColor(platform::clRed); }, true},
        {"width", [](pd3c::TPD3cDig& d) { d.Isotherms().SetWidth(1); }, true},
        {"polyline", [](pd3c::TPD3cDig& d) { d.Isotherms().SetGraphType(pd3c::itPolyline); }, true},
        {"dots", [](pd3c::TPD3cDig& d) { d.Isotherms().SetGraphType(pd3c::itPoints); }, false},
        {"hot isotherm", [](pd3c::TPD3cDig& d) { d.SetHotIsotherm(1730); }, false},
    };
    for (const Case& c : cases) {
        SplineSample sample;
        const pd3c::TIsothermGrid* grid = sample.dig.IsothermGrid();
        ASSERT_NE(grid, nullptr) << c.Name;
        const std::vector<TIsothermChain> before = sample.Chains();
        const int steps = sample.steps;

        c.Change(sample.dig);
        sample.dig.Update();
        EXPECT_FALSE(sample.dig.IsothermJobPending()) << c.Name;
        EXPECT_EQ(sample.steps, steps) << c.Name;
        EXPECT_EQ(sample.dig.IsothermGrid(), grid) << c.Name;
        EXPECT_TRUE(sample.dig.Isotherms().Calculated()) << c.Name;
        EXPECT_EQ(sample.Chains() == before, c.SameChains) << c.Name;

        // What a control that had the setting from the start computes.
        SplineSample fresh;
        c.Change(fresh.dig);
        fresh.dig.FinishIsotherms();
        EXPECT_EQ(sample.Chains(), fresh.Chains()) << c.Name;
        EXPECT_TRUE(std::equal(sample.dig.Screen().Bits(), sample.dig.Screen().Bits() + 800 * 600,
                               fresh.dig.Screen().Bits()))
            << c.Name;
    }
}

// In the middle of a computation a paint shows the segments of the rows scanned so far, each a
// line of its own; the finished computation chains them as a control computing undisturbed does.
TEST(IsothermContours, AComputationUnderWayShowsTheSegmentsOfItsRowsSoFar) {
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetSize(800, 600);
    dig.SetDrawIsotherms(true);
    dig.Isotherms().SetGraphType(pd3c::itPolyline);
    dig.Update();
    while (dig.IsothermCalcRow() < 60) {
        dig.AdvanceIsotherms();
    }
    std::size_t grown = 0;
    for (const TIsothermChain& chain : dig.IsothermPoints()) {
        for (const TIsothermLine& line : chain.Lines) {
            ++grown;
            ASSERT_EQ(line.Points.size(), 2U);
            for (const TIsothermPoint& p : line.Points) {
                // Rows 1..59 lie at B = 99..41.
                EXPECT_GE(p.B, 41.0f);
            }
        }
    }
    EXPECT_GT(grown, 50U);
    dig.FinishIsotherms();

    SplineSample undisturbed;
    undisturbed.dig.Isotherms().SetGraphType(pd3c::itPolyline);
    undisturbed.dig.FinishIsotherms();
    EXPECT_EQ(std::vector<TIsothermChain>(dig.IsothermPoints().begin(), dig.IsothermPoints().end()),
              undisturbed.Chains());
}

// What asks for the grid temperatures again drops the kept grid.
TEST(IsothermContours, TheGridGoesWithTheDataTheMethodTheStepTheUnitsAndTheOrder) {
    const std::pair<const char*, std::function<void(pd3c::TPD3cDig&)>> cases[] = {
        {"data", [](pd3c::TPD3cDig& d) { pddata::Apply(pd3c_test::TernarySampleRecords(), d); }},
        {"method", [](pd3c::TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcPolynomial); }},
        {"grid step", [](pd3c::TPD3cDig& d) { d.Isotherms().SetMethodStep(0.5f); }},
        {"temperature unit", [](pd3c::TPD3cDig& d) { d.SetTUnits(pd::tuF); }},
        {"composition unit", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMassPercents); }},
        {"order", [](pd3c::TPD3cDig& d) { d.SetDataOrientation(pd3c::doBCA); }},
    };
    for (const auto& [name, change] : cases) {
        SplineSample sample;
        ASSERT_NE(sample.dig.IsothermGrid(), nullptr) << name;
        change(sample.dig);
        EXPECT_EQ(sample.dig.IsothermGrid(), nullptr) << name;
    }
}

// Zoomed in, the isotherms computed on the full view are drawn enlarged: the level's colour lies
// by the zoomed pixel of a line's point inside the window, and none outside the triangle. A
// control that is zoomed in before it computes anything computes them on the full view too.
// The length of a line in percent of composition.
double LineLength(const TIsothermLine& line) {
    double length = 0;
    for (std::size_t k = 1; k < line.Points.size(); ++k) {
        length += std::hypot(line.Points[k].A - line.Points[k - 1].A,
                             line.Points[k].B - line.Points[k - 1].B);
    }
    return length;
}

TEST(IsothermContours, ZoomedInTheLinesAreDrawnThroughTheZoomMapping) {
    const pd3c::TZoomCorners window{{70, 10, 20}, {40, 40, 20}, {40, 10, 50}};
    const auto olive = platform::NearestColor(platform::clOlive);
    for (const bool computedFirst : {true, false}) {
        SCOPED_TRACE(computedFirst ? "computed before zooming" : "zoomed before computing");
        pd3c::TPD3cDig dig;
        pd3c_test::LoadTernarySample(dig);
        dig.SetSize(800, 600);
        dig.Isotherms().SetGraphType(pd3c::itPolyline);
        dig.Isotherms().SetSigned(false);
        dig.Isotherms().SetStep(50);
        dig.SetDrawIsotherms(computedFirst);
        dig.FinishIsotherms();
        ASSERT_TRUE(dig.ZoomTo(window));
        dig.SetDrawIsotherms(true);
        dig.FinishIsotherms();
        ASSERT_TRUE(dig.Zoom());
        int inside = 0;
        for (const TIsothermChain& chain : dig.IsothermPoints()) {
            for (const TIsothermLine& line : chain.Lines) {
                // A line shorter than a full-view pixel is drawn as nothing there, and so also
                // as nothing enlarged.
                if (LineLength(line) < 0.5) {
                    continue;
                }
                for (const TIsothermPoint& p : line.Points) {
                    const auto at = dig.Mapping().ZoomedPixel(p.A, p.B, true);
                    // Along the window's sides the line is clipped where the outline lies.
                    const double c = 100.0 - p.A - p.B;
                    if (!at || p.A < 40.5 || p.B < 10.5 || c < 20.5) {
                        continue;
                    }
                    ++inside;
                    // The zoomed view's pixel and the enlargement of the full view's differ by
                    // the window's corners pulled a full-view pixel inwards, a few pixels at the
                    // apex.
                    int near = 0;
                    for (int dy = -6; dy <= 6; ++dy) {
                        for (int dx = -6; dx <= 6; ++dx) {
                            near += dig.Screen().Canvas().Pixel(at->X + dx, at->Y + dy) == olive;
                        }
                    }
                    EXPECT_GT(near, 0) << p.A << ", " << p.B;
                }
            }
        }
        EXPECT_GT(inside, 50);
        // Nothing of them beyond the triangle's sides.
        const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
        for (int y = tri.Top; y < tri.Bottom(); y += 3) {
            for (int x = 0; x < dig.Width(); ++x) {
                if (x < dig.LeftEdgeX(y) - 3 || (x > dig.RightEdgeX(y) + 3 && x < tri.Right())) {
                    ASSERT_NE(dig.Screen().Canvas().Pixel(x, y), olive) << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
