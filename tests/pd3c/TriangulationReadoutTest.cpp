#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pd3c/Pd3cTables.h"
#include "pd3c/Pd3cdig.h"
#include "support/TernaryControlFixture.h"
#include "support/TernaryPictures.h"
#include "support/TernarySample.h"

namespace {

bool SameTemperature(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// ---- The measured points ---------------------------------------------------------------------

class MeasuredPoints : public ::testing::TestWithParam<std::pair<int, int>> {};

// Every point the file measured reads its own temperature: the field's model gives it exactly,
// and the pointer at its pixel reads it within half a degree and what the temperature changes
// by between the pixel and the point. A point on the triangle's outline is read a few pixels
// inside. The points come from the file, whatever their number and order.
TEST_P(MeasuredPoints, ReadTheirOwnTemperatures) {
    const auto [width, height] = GetParam();
    pd3c::TPD3cDig dig;
    pd3c_test::PaintSample(dig, width, height);
    dig.SetTCalcMethod(pd3c::tcTriangulation);
    dig.Update();
    const pd3c::TTriangleMapping& m = dig.Mapping();
    const pd3c::TTriangleRect& tri = m.Tri;
    const double centreX = tri.Left + tri.Width / 2.0;
    const double centreY = tri.Bottom() - tri.Height / 3.0;

    const pddata::TTernaryDiagram records = pd3c_test::TernarySampleRecords();
    int read = 0;
    for (std::size_t k = 0; k < records.Areas.size(); ++k) {
        const pd3c::TTernaryArea& area = records.Areas[k];
        for (std::size_t i = 0; i < area.TPointCount; ++i) {
            const pd3c::TTernaryTPoint& point = area.TPoints[i];
            SCOPED_TRACE(testing::Message() << area.Name << " point " << i << " (" << point.A
                                            << ", " << point.B << ") T " << point.T);
            EXPECT_NEAR(*dig.TriangulatedTemperature(static_cast<int>(k), point.A, point.B),
                        point.T, 0.5);

            platform::TPoint p = pd3c_test::PixelOf(dig, point.A, point.B);
            double nudged = 0;
            while (ternary_picture::DepthInTriangle(m, p.X, p.Y) < 3) {
                const double dx = centreX - p.X;
                const double dy = centreY - p.Y;
                const double length = std::hypot(dx, dy);
                p = {p.X + static_cast<int>(std::lround(2 * dx / length)),
                     p.Y + static_cast<int>(std::lround(2 * dy / length))};
                nudged += 2;
            }
            double pixelChange = 0;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                dig.MouseMove({}, p.X + dx, p.Y + dy);
                const double t = dig.CurrentPoint().T;
                dig.MouseMove({}, p.X, p.Y);
                pixelChange = std::max(pixelChange, std::abs(t - dig.CurrentPoint().T));
            }
            ASSERT_TRUE(dig.CursorOnArea());
            // Along a diagonal a pixel changes the temperature by up to sqrt(2) times as much as
            // along a row or a column.
            EXPECT_NEAR(dig.CurrentPoint().T, point.T, 0.5 + 1.5 * pixelChange * (1 + nudged));
            ++read;
        }
    }
    EXPECT_GT(read, 0);
}

INSTANTIATE_TEST_SUITE_P(ControlSizes, MeasuredPoints,
                         ::testing::Values(std::pair{800, 600}, std::pair{1920, 1080}));

// ---- What is drawn over the fields -----------------------------------------------------------

struct ReadingAt {
    int Area;
    bool Division;
    std::uint8_t CoPhases;
    double A, B, T;
};

ReadingAt ReadAt(pd3c::TPD3cDig& dig, int x, int y) {
    dig.MouseMove({}, x, y);
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    return {dig.HotArea(), dig.DivisionPoint(), dig.CoPhases(), p.A, p.B, p.T};
}

// The grid, the isotherms, the temperature points, the mark, the guide lines and the tables are
// drawn over the fields; none of them changes a reading. A control showing them all reads, at
// every pixel of a sweep, what a control showing none of them reads there.
TEST(ReadoutsOverDrawings, EqualThoseOfAPictureWithoutThem) {
    for (const pd3c::TTCalcMethod method : {pd3c::tcTriangulation, pd3c::tcAltitude}) {
        SCOPED_TRACE(int(method));
        pd3c::TPD3cDig plain;
        pd3c::TPD3cDig busy;
        for (pd3c::TPD3cDig* dig : {&plain, &busy}) {
            pd3c_test::LoadTernarySample(*dig);
            dig->AreaList()[1].TwoPhase = true;
            dig->SetTCalcMethod(method);
            dig->SetSize(800, 600);
        }
        plain.SetGridType(pd3c::gtOutsideScale);
        busy.SetGridType(pd3c::gtAllScales);
        busy.SetGridSteps(10);
        busy.SetDrawTPoints(true);
        busy.SetMouseGrid(true);
        busy.SetMarkMode(true);
        busy.SetDrawIsotherms(true);
        busy.Isotherms().SetStep(50);
        busy.FinishIsotherms();
        plain.Update();
        ASSERT_FALSE(busy.IsothermPoints().empty());
        // A mark in the middle of field B.
        const platform::TPoint mark = pd3c_test::PixelOf(busy, 22, 63);
        busy.MouseMove({}, mark.X, mark.Y);
        plain.MouseMove({}, mark.X, mark.Y);
        pd3c_test::Click(busy, platform::mbRight, mark.X, mark.Y);
        ASSERT_TRUE(busy.MarkedPoint().Visible);
        busy.Update();

        const pd3c::TTriangleMapping& m = plain.Mapping();
        int overDrawings = 0;
        for (int y = m.Tri.Top + 2; y < m.Tri.Bottom(); y += 5) {
            for (int x = static_cast<int>(m.LeftEdgeX(y)); x <= m.RightEdgeX(y); ++x) {
                const ReadingAt want = ReadAt(plain, x, y);
                const ReadingAt got = ReadAt(busy, x, y);
                SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
                ASSERT_EQ(got.Area, want.Area);
                ASSERT_EQ(got.Division, want.Division);
                ASSERT_EQ(got.CoPhases, want.CoPhases);
                ASSERT_EQ(got.A, want.A);
                ASSERT_EQ(got.B, want.B);
                ASSERT_TRUE(SameTemperature(got.T, want.T)) << got.T << " vs " << want.T;
                overDrawings +=
                    busy.Screen().Canvas().Pixel(x, y) != plain.Screen().Canvas().Pixel(x, y);
            }
        }
        EXPECT_GT(overDrawings, 100) << "the sweep crossed hardly anything drawn";
    }
}

// ---- No temperature --------------------------------------------------------------------------

// Where no method gives a temperature the readout says so, instead of keeping the last field's.
TEST(NoTemperature, ReadsAsADash) {
    struct Row {
        const char* Name;
        std::function<void(pd3c::TPD3cDig&)> Setup;
        double A, B;  // where the readout has none
    };
    const std::vector<Row> rows = {
        {"polynomial over eleven points",
         [](pd3c::TPD3cDig& d) {
             // Whatever C holds, eleven distinct points in its corner.
             pd3c::TTernaryArea& c = d.AreaList()[2];
             c.TPointCount = 11;
             for (std::size_t i = 0; i < 11; ++i) {
                 c.TPoints[i] = {5 + 2.0f * static_cast<float>(i),
                                 5 + static_cast<float>((i * 7) % 11),
                                 1600 + static_cast<std::int32_t>(i * 13 % 40)};
             }
             d.SetTCalcMethod(pd3c::tcPolynomial);
         },
         22, 15},
        {"polynomial over five points",
         [](pd3c::TPD3cDig& d) {
             d.AreaList()[1].TPointCount = 5;
             d.SetTCalcMethod(pd3c::tcPolynomial);
         },
         22, 63},
        {"polynomial over eight points on the base line (a singular fit)",
         [](pd3c::TPD3cDig& d) {
             pd3c::TTernaryArea& b = d.AreaList()[1];
             b.TPointCount = 8;
             for (std::size_t i = 0; i < 8; ++i) {
                 b.TPoints[i] = {10 + 5.0f * static_cast<float>(i), 0,
                                 1500 + static_cast<std::int32_t>(i * 13 % 40)};
             }
             d.SetTCalcMethod(pd3c::tcPolynomial);
         },
         22, 63},
        {"thermodynamic", [](pd3c::TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcThermodynamic); }, 22,
         63},
        {"no field: white paper",
         [](pd3c::TPD3cDig& d) {
             d.SetAreas(2);
             d.SetTCalcMethod(pd3c::tcTriangulation);
         },
         22, 15},
        {"a field without points",
         [](pd3c::TPD3cDig& d) {
             d.AreaList()[1].TPointCount = 0;
             d.SetTCalcMethod(pd3c::tcTriangulation);
         },
         22, 63},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TPD3cDig dig;
        pd3c_test::PaintSample(dig, 800, 600);
        row.Setup(dig);
        dig.Invalidate();
        dig.Update();
        // First a field with a temperature, so that there is one to repeat.
        const platform::TPoint inA = pd3c_test::PixelOf(dig, 62, 17);
        dig.MouseMove({}, inA.X, inA.Y);
        const platform::TPoint none = pd3c_test::PixelOf(dig, row.A, row.B);
        dig.MouseMove({}, none.X, none.Y);
        ASSERT_TRUE(dig.CursorOnArea());
        EXPECT_TRUE(std::isnan(dig.CurrentPoint().T)) << dig.CurrentPoint().T;
        EXPECT_EQ(pd3c::TemperatureText(dig.CurrentPoint().T, dig.TUnits()), "T: —");

        // The mark takes the reading as it is, and keeps it through a change of unit. White
        // paper takes no mark.
        if (dig.HotArea() < 0) {
            continue;
        }
        dig.SetMarkMode(true);
        pd3c_test::Click(dig, platform::mbRight, none.X, none.Y);
        ASSERT_TRUE(dig.MarkedPoint().Visible);
        dig.SetTUnits(pd::tuK);
        EXPECT_TRUE(std::isnan(dig.MarkedPoint().T));
        EXPECT_NEAR(dig.MarkedPoint().A, row.A, 0.5);
    }
}

// A window too small for the diagram draws none, and reads none: not what the larger picture
// before it showed at that pixel.
TEST(NoTemperature, InAWindowTooSmallForTheDiagram) {
    pd3c::TPD3cDig small;
    pd3c_test::PaintSample(small, 1000, 140);
    ASSERT_LE(small.TriWidth(), pd3c::MinDrawableTriangleWidth);
    // A pixel of the small triangle where the diagram at a readable size has a field.
    pd3c::TPD3cDig dig;
    pd3c_test::PaintSample(dig, 1000, 700);
    std::optional<platform::TPoint> probe;
    for (int y = small.TriTop() + 4; y < small.TriTop() + small.TriHeight() - 4 && !probe; ++y) {
        for (int x = small.TriLeft() + small.TriWidth() / 3;
             x < small.TriLeft() + 2 * small.TriWidth() / 3 && !probe; ++x) {
            dig.MouseMove({}, x, y);
            if (dig.CursorOnArea() && dig.HotArea() >= 0) {
                probe = platform::TPoint{x, y};
            }
        }
    }
    ASSERT_TRUE(probe.has_value());
    dig.SetSize(1000, 140);
    dig.Update();
    dig.MouseMove({}, probe->X, probe->Y);
    ASSERT_TRUE(dig.CursorOnArea());
    EXPECT_TRUE(std::isnan(dig.CurrentPoint().T)) << dig.CurrentPoint().T;
}

// ---- Fresh after a change ----------------------------------------------------------------------

// After a zoom, a change of unit, order or method the next paint reads the pointer's position
// again: the tables show what moving the pointer there would show, not the last reading and not
// nothing.
TEST(FreshReadouts, AfterAChangeThePaintReadsThePointersPositionAgain) {
    struct Row {
        const char* Name;
        std::function<void(pd3c::TPD3cDig&)> Change;
        bool Changes = true;  // the reading differs from the one before
    };
    const std::vector<Row> rows = {
        {"zoom in",
         [](pd3c::TPD3cDig& d) { ASSERT_TRUE(d.ZoomTo(ternary_picture::Window(10, 20, 30))); }},
        {"zoom out",
         [](pd3c::TPD3cDig& d) {
             ASSERT_TRUE(d.ZoomTo(ternary_picture::Window(10, 20, 30)));
             d.Update();
             d.ZoomOut();
         },
         false},
        {"fractions", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMolParts); }},
        {"mass basis", [](pd3c::TPD3cDig& d) { d.SetCUnits(pd::cuMassPercents); }},
        {"kelvin", [](pd3c::TPD3cDig& d) { d.SetTUnits(pd::tuK); }},
        {"corners", [](pd3c::TPD3cDig& d) { d.SetDataOrientation(pd3c::doCBA); }},
        {"method", [](pd3c::TPD3cDig& d) { d.SetTCalcMethod(pd3c::tcAltitude); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TPD3cDig dig;
        pd3c_test::PaintSample(dig, 800, 600);
        dig.SetTCalcMethod(pd3c::tcTriangulation);
        dig.AreaList()[1].TwoPhase = true;
        dig.Update();
        const platform::TPoint p = pd3c_test::PixelOf(dig, 32, 40);
        dig.MouseMove({}, p.X, p.Y);
        const ReadingAt before{dig.HotArea(),        dig.DivisionPoint(),  dig.CoPhases(),
                               dig.CurrentPoint().A, dig.CurrentPoint().B, dig.CurrentPoint().T};

        row.Change(dig);
        dig.Update();
        ASSERT_TRUE(dig.CursorOnArea());
        const ReadingAt after{dig.HotArea(),        dig.DivisionPoint(),  dig.CoPhases(),
                              dig.CurrentPoint().A, dig.CurrentPoint().B, dig.CurrentPoint().T};
        const ReadingAt moved = ReadAt(dig, p.X, p.Y);
        EXPECT_EQ(after.Area, moved.Area);
        EXPECT_EQ(after.CoPhases, moved.CoPhases);
        EXPECT_EQ(after.A, moved.A);
        EXPECT_EQ(after.B, moved.B);
        EXPECT_TRUE(SameTemperature(after.T, moved.T)) << after.T << " vs " << moved.T;
        EXPECT_FALSE(std::isnan(after.T));
        // Something did change, or the row would prove nothing; zooming out returns to the
        // full view's reading from the zoomed one.
        EXPECT_EQ(after.A == before.A && after.B == before.B && after.T == before.T, !row.Changes);
    }
}

// A new size that moves the triangle away from under the pointer leaves no reading behind.
TEST(FreshReadouts, AResizeThatLeavesThePointerOutsideTheTriangleDropsTheReading) {
    pd3c::TPD3cDig dig;
    pd3c_test::PaintSample(dig, 1920, 1080);
    const platform::TPoint p = pd3c_test::PixelOf(dig, 10, 10);
    dig.MouseMove({}, p.X, p.Y);
    ASSERT_TRUE(dig.CursorOnArea());
    dig.SetSize(800, 600);
    dig.Update();
    ASSERT_FALSE(dig.Mapping().PointerComposition(p.X, p.Y, 100).has_value());
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_EQ(dig.HotArea(), -1);
    EXPECT_EQ(dig.CurrentPoint().T, 0);
}

// While zoomed in, a reading is that of the field the contents lie in, by its own model. The
// zoomed boundaries are the full view's carried through the enlargement, so points within two
// full-view pixels of one are left out.
TEST(FreshReadouts, ZoomedInTheReadingIsTheFieldsModelAtTheContents) {
    pd3c::TPD3cDig dig;
    pd3c_test::PaintSample(dig, 800, 600);
    dig.SetTCalcMethod(pd3c::tcTriangulation);
    dig.Update();
    const pd3c::TTriangleMapping full = dig.Mapping();
    ASSERT_TRUE(dig.ZoomTo(ternary_picture::Window(10, 20, 30)));
    dig.Update();
    const pd3c::TTriangleMapping& zoomed = dig.Mapping();
    int probes = 0;
    for (int y = zoomed.Tri.Top + 8; y < zoomed.Tri.Bottom() - 8; y += 11) {
        for (int x = static_cast<int>(zoomed.LeftEdgeX(y)) + 8; x < zoomed.RightEdgeX(y) - 8;
             x += 11) {
            dig.MouseMove({}, x, y);
            const pd::TFullDataPoint& p = dig.CurrentPoint();
            const pd3c::TPixelPoint at = full.FullPoint(p.A, p.B);
            int field = -1;
            bool clear = true;
            for (std::size_t f = 0; f < 3; ++f) {
                const double d = ternary_picture::DistanceToField(full, f, at.X, at.Y);
                field = d == 0 ? static_cast<int>(f) : field;
                clear = clear && (d == 0 || d > 2);
            }
            if (field < 0 || !clear) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            ++probes;
            EXPECT_EQ(dig.HotArea(), field);
            EXPECT_DOUBLE_EQ(p.T, *dig.TriangulatedTemperature(field, p.A, p.B));
        }
    }
    EXPECT_GT(probes, 50);
}

}  // namespace
