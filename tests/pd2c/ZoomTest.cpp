#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "diagram/Areas.h"
#include "pd2c/PD2cDig.h"
#include "platform/Rounding.h"
#include "support/BinaryControlFixture.h"
#include "support/PictureCompare.h"
#include "support/PixelProbes.h"

namespace {

using pd2c::TPD2cDig;
using platform::TColor;

// The built-in diagram on a control of 850 x 700, whose plot is 550 x 476 pixels: every 10 %
// and every 100 degrees of the full view 0..100 x 1400..2100 falls on a whole pixel, so a drag
// can end exactly on a limit.
class Zoom : public pd2c_test::RecordedMessages {
  protected:
    void SetUp() override {
        RecordedMessages::SetUp();
        pd2c_test::LoadBuiltinDiagram(dig);
        dig.SetSize(850, 700);
        dig.Update();
        ASSERT_EQ(dig.PlotWidth(), 550);
        ASSERT_EQ(dig.PlotHeight(), 476);
    }

    int X(double c) const { return dig.Mapping().X(c); }
    int Y(double t) const { return dig.Mapping().Y(t); }

    void Drag(int x1, int y1, int x2, int y2) {
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x1, y1);
        dig.MouseMove(platform::ssLeft, x2, y2);
        dig.MouseUp(platform::mbLeft, {}, x2, y2);
    }

    struct TLimits {
        double LowC;
        double HighC;
        double LowT;
        double HighT;
    };
    TLimits Limits() const {
        return {dig.LowCLimit(), dig.HighCLimit(), dig.LowTLimit(), dig.HighTLimit()};
    }
    void ExpectLimits(TLimits want) const {
        EXPECT_EQ(dig.LowCLimit(), want.LowC);
        EXPECT_EQ(dig.HighCLimit(), want.HighC);
        EXPECT_EQ(dig.LowTLimit(), want.LowT);
        EXPECT_EQ(dig.HighTLimit(), want.HighT);
    }

    TPD2cDig dig;
};

TEST_F(Zoom, ADragZoomsToItsRectangleRoundedOutwards) {
    struct Row {
        std::string name;
        double c1, t1, c2, t2;
        TLimits want;
    };
    const std::vector<Row> rows = {
        {"inside one cell", 33.7, 1755, 37.2, 1790, {30, 40, 1700, 1800}},
        {"dragged up and left", 37.2, 1790, 33.7, 1755, {30, 40, 1700, 1800}},
        {"ending exactly on 1800 at the top", 33.7, 1755, 37.2, 1800, {30, 40, 1700, 1900}},
        {"ending exactly on 40 at the right", 33.7, 1755, 40, 1790, {30, 50, 1700, 1800}},
        {"across the whole view", 0.5, 1401, 99.5, 2099, {0, 100, 1400, 2100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drag(X(row.c1), Y(row.t1), X(row.c2), Y(row.t2));
        EXPECT_TRUE(dig.Zoomed());
        ExpectLimits(row.want);
        EXPECT_EQ(dig.FullLowC(), 0);
        EXPECT_EQ(dig.FullHighC(), 100);
        EXPECT_EQ(dig.FullLowT(), 1400);
        EXPECT_EQ(dig.FullHighT(), 2100);
        EXPECT_TRUE(messages.empty());
        dig.Update();
        ASSERT_TRUE(dig.Mapping().Zoom.has_value());
        EXPECT_EQ(dig.Mapping().C.Low, row.want.LowC);
        Drag(2, 2, 2, 2);  // back to the full view
        ASSERT_FALSE(dig.Zoomed());
        dig.Update();
    }
}

// ZoomTo is the drag's zoom-in: the same limits, edge samples, event and zoomed picture.
TEST_F(Zoom, ZoomToDoesWhatTheDragDoes) {
    const struct {
        const char* Name;
        double c1, t1, c2, t2;
        pd2c::TZoomRange Window;
    } rows[] = {
        {"inside one cell", 33.7, 1755, 37.2, 1790, {{30, 40}, {1700, 1800}}},
        {"across the whole view", 0.5, 1401, 99.5, 2099, {{0, 100}, {1400, 2100}}},
        {"the mullite corner", 71, 1810, 79, 1890, {{70, 80}, {1800, 1900}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPD2cDig byDrag;
        TPD2cDig byCall;
        int dragEvents = 0;
        int callEvents = 0;
        byDrag.OnZoomIn = [&](platform::Control&) { ++dragEvents; };
        byCall.OnZoomIn = [&](platform::Control&) { ++callEvents; };
        // The drag's pointer leaves readout tables on the screen; the call has no pointer.
        for (TPD2cDig* d : {&byDrag, &byCall}) {
            pd2c_test::LoadBuiltinDiagram(*d);
            d->SetValuesTable(false);
            d->SetCoPhasesTable(false);
            d->SetSize(850, 700);
            d->Update();
        }
        pd2c_test::DragZoom(byDrag, row.c1, row.t1, row.c2, row.t2);
        ASSERT_TRUE(byCall.ZoomTo(row.Window));
        EXPECT_EQ(dragEvents, 1);
        EXPECT_EQ(callEvents, 1);
        EXPECT_EQ(byCall.LowCLimit(), byDrag.LowCLimit());
        EXPECT_EQ(byCall.HighTLimit(), byDrag.HighTLimit());
        byDrag.Update();
        byCall.Update();
        EXPECT_EQ(platform::testing::Difference(byCall.Screen(), byDrag.Screen()), "");
        byCall.ZoomOut();
        EXPECT_FALSE(byCall.Zoomed());
        EXPECT_EQ(byCall.LowTLimit(), 1400);
    }
}

// What no drag can produce is refused and changes nothing.
TEST_F(Zoom, ZoomToRefusesWindowsNoDragCanProduce) {
    const struct {
        const char* Name;
        pd2c::TZoomRange Window;
    } rows[] = {
        {"compositions off the tens", {{35, 40}, {1700, 1800}}},
        {"temperatures off the hundreds", {{30, 40}, {1750, 1800}}},
        {"temperatures past the limits", {{30, 40}, {1300, 1800}}},
        {"compositions past 100", {{90, 110}, {1700, 1800}}},
        {"an empty window", {{40, 40}, {1700, 1800}}},
        {"a reversed window", {{30, 40}, {1800, 1700}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(dig.ZoomTo(row.Window));
        EXPECT_FALSE(dig.Zoomed());
        ExpectLimits({0, 100, 1400, 2100});
    }
    TPD2cDig unpainted;
    pd2c_test::LoadBuiltinDiagram(unpainted);
    EXPECT_FALSE(unpainted.ZoomTo({{30, 40}, {1700, 1800}})) << "before the first paint";
    dig.SetAllowZoom(false);
    EXPECT_FALSE(dig.ZoomTo({{30, 40}, {1700, 1800}})) << "with zooming off";
    dig.SetAllowZoom(true);
    ASSERT_TRUE(dig.ZoomTo({{30, 40}, {1700, 1800}}));
    EXPECT_FALSE(dig.ZoomTo({{30, 40}, {1700, 1800}})) << "while zoomed in";
    EXPECT_TRUE(messages.empty());
}

// The low limit 2100 is refused (not 100 below the high one); the high limit 2200 would not
// narrow the range and is not applied: only the composition narrows.
TEST_F(Zoom, ARefusedLowLimitLeavesTheTemperatureRangeWider) {
    dig.SetHighTLimit(2150);
    dig.Update();
    Drag(X(33.7), Y(2110), X(37.2), Y(2140));
    EXPECT_TRUE(dig.Zoomed());
    ExpectLimits({30, 40, 1400, 2150});
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Low temperature limit must be lower then high one:2100 not < 2150"});
}

TEST_F(Zoom, AClickOrALineShapedDragDoesNotZoom) {
    struct Row {
        std::string name;
        int dx;
        int dy;
    };
    for (const Row& row : {Row{"click", 0, 0}, Row{"horizontal", 40, 0}, Row{"vertical", 0, 40}}) {
        SCOPED_TRACE(row.name);
        dig.MarkedPoint().Visible = true;
        dig.Update();
        const int x = X(40);
        const int y = Y(1700);
        Drag(x, y, x + row.dx, y + row.dy);
        EXPECT_FALSE(dig.Zoomed());
        ExpectLimits({0, 100, 1400, 2100});
        EXPECT_FALSE(dig.MarkedPoint().Visible) << "the click removes the mark";
        EXPECT_FALSE(dig.PaintPending()) << "repainted at once";
    }
}

// A press and release closer than the drag distance is a click whatever the hand did between:
// no zoom, and the click removes the mark; a movement of the distance is a drag.
TEST_F(Zoom, APressIsAClickUntilThePointerMovesTheDragDistance) {
    struct Row {
        std::string name;
        int distance;
        int dx;
        int dy;
        bool zooms;
    };
    const Row rows[] = {
        {"1 px jitter", 4, 1, 1, false},      {"3 px jitter", 4, 2, 1, false},
        {"3 px straight", 4, 0, 3, false},    {"the distance", 4, 2, 2, true},
        {"a wide distance", 12, 6, 5, false}, {"past a wide distance", 12, 8, 8, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dig.ZoomOut();
        dig.SetDragDistance(row.distance);
        dig.MarkedPoint().Visible = true;
        dig.Update();
        const int x = X(43);
        const int y = Y(1750);
        dig.MouseDown(platform::mbLeft, platform::ssLeft, x, y);
        // Through a point further out and back, as a trembling hand goes.
        dig.MouseMove(platform::ssLeft, x + row.dx / 2, y + row.dy);
        dig.MouseMove(platform::ssLeft, x + row.dx, y + row.dy);
        dig.MouseUp(platform::mbLeft, {}, x + row.dx, y + row.dy);
        EXPECT_EQ(dig.Zoomed(), row.zooms);
        EXPECT_EQ(dig.MarkedPoint().Visible, row.zooms) << "a click removes the mark";
    }
}

// Escape takes the rectangle away and the release then does nothing; zoomed in, it zooms out.
TEST_F(Zoom, EscapeCancelsADragAndZoomsOut) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.MarkedPoint().Visible = true;
    dig.Repaint();
    const platform::TBitmap before = dig.Screen();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, X(30), Y(1700));
    dig.MouseMove(platform::ssLeft, X(50), Y(1800));
    ASSERT_NE(platform::testing::Difference(dig.Screen(), before), "");
    dig.KeyDown(platform::vkEscape, {});
    dig.MouseMove(platform::ssLeft, X(55), Y(1850));
    dig.MouseUp(platform::mbLeft, {}, X(55), Y(1850));
    EXPECT_FALSE(dig.Zoomed());
    EXPECT_TRUE(dig.MarkedPoint().Visible);
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");

    Drag(X(33.7), Y(1755), X(37.2), Y(1790));
    ASSERT_TRUE(dig.Zoomed());
    dig.KeyDown(platform::vkEscape, {});
    EXPECT_FALSE(dig.Zoomed());
    ExpectLimits({0, 100, 1400, 2100});
    EXPECT_TRUE(dig.MarkedPoint().Visible);
}

// The paint after a zoom takes the readout afresh where the pointer stands, in the new view:
// what a move to the same pixel would read, never the values of the point it stood over before.
// A click off the plot says the pointer left it.
TEST_F(Zoom, TheReadoutIsTakenAfreshAfterEachZoom) {
    const auto expectFresh = [&](int x, int y) {
        dig.Update();
        const pd::TFullDataPoint painted = dig.CurrentPoint();
        EXPECT_TRUE(dig.CursorOnArea());
        dig.MouseMove({}, x, y);
        EXPECT_EQ(painted.A, dig.CurrentPoint().A);
        EXPECT_EQ(painted.T, dig.CurrentPoint().T);
        EXPECT_EQ(painted.PhaseName, dig.CurrentPoint().PhaseName);
        EXPECT_EQ(painted.Phase1Value, dig.CurrentPoint().Phase1Value);
    };
    const int x = X(37.2);
    const int y = Y(1790);
    Drag(X(33.7), Y(1755), x, y);
    ASSERT_TRUE(dig.Zoomed());
    expectFresh(x, y);
    EXPECT_NEAR(dig.CurrentPoint().A, dig.Mapping().CompositionAt(x), 1e-9);

    dig.KeyDown(platform::vkEscape, {});
    ASSERT_FALSE(dig.Zoomed());
    expectFresh(x, y);
    EXPECT_NEAR(dig.CurrentPoint().A, 37.2, 0.2);

    Drag(X(33.7), Y(1755), x, y);
    ASSERT_TRUE(dig.Zoomed());
    dig.Update();
    Drag(2, 2, 2, 2);
    ASSERT_FALSE(dig.Zoomed());
    dig.Update();
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_EQ(dig.CurrentPoint().CoPhases, 0);
}

TEST_F(Zoom, EventsComeOnceEachInTheirOrder) {
    std::vector<std::string> heard;
    dig.OnMouseDown = [&](platform::Control&, platform::TMouseButton, platform::TShiftState, int,
                          int) { heard.push_back("down"); };
    dig.OnMouseUp = [&](platform::Control&, platform::TMouseButton, platform::TShiftState, int,
                        int) { heard.push_back("up"); };
    // Fired before the limits change, and before they are restored.
    dig.OnZoomIn = [&](platform::Control& sender) {
        EXPECT_EQ(&sender, static_cast<platform::Control*>(&dig));
        EXPECT_EQ(dig.HighCLimit(), 100);
        heard.push_back("in");
    };
    dig.OnZoomOut = [&](platform::Control&) {
        EXPECT_EQ(dig.HighCLimit(), 40);
        heard.push_back("out");
    };
    Drag(X(33.7), Y(1755), X(37.2), Y(1790));
    dig.Update();
    // While zoomed in a click anywhere zooms out, and its release starts or ends no drag.
    Drag(2, 2, 2, 2);
    EXPECT_FALSE(dig.Zoomed());
    ExpectLimits({0, 100, 1400, 2100});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "in", "down", "out", "up"}));
}

TEST_F(Zoom, TheMarkStaysThroughTheZoomAndGoesWithTheClickThatZoomsOut) {
    dig.SetGridType(pd2c::gtOutsideScale);
    dig.Update();
    dig.MouseMove({}, X(35), Y(1750));
    dig.MouseDown(platform::mbRight, platform::ssRight, X(35), Y(1750));
    dig.MouseUp(platform::mbRight, {}, X(35), Y(1750));
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    dig.Update();
    Drag(X(33.7), Y(1755), X(37.2), Y(1790));
    ASSERT_TRUE(dig.Zoomed());
    EXPECT_TRUE(dig.MarkedPoint().Visible);
    dig.Update();
    Drag(2, 2, 2, 2);
    EXPECT_FALSE(dig.Zoomed());
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

TEST_F(Zoom, WithoutAllowZoomTheLeftButtonNeitherDragsNorZoomsOut) {
    dig.SetAllowZoom(false);
    Drag(X(33.7), Y(1755), X(37.2), Y(1790));
    EXPECT_FALSE(dig.Zoomed());
    ExpectLimits({0, 100, 1400, 2100});
}

TEST_F(Zoom, LeavingThePlotCancelsTheRectangle) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    const platform::TBitmap before = dig.Screen();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, X(30), Y(1700));
    dig.MouseMove(platform::ssLeft, X(50), Y(1800));
    EXPECT_NE(platform::testing::Difference(dig.Screen(), before), "") << "the rectangle shows";
    dig.MouseMove(platform::ssLeft, 3, 3);
    EXPECT_TRUE(dig.PaintPending());
    dig.MouseUp(platform::mbLeft, {}, 3, 3);
    EXPECT_FALSE(dig.Zoomed());
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
}

TEST_F(Zoom, TheRectangleIsDrawnInvertedAndErasedExactly) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    const platform::TBitmap before = dig.Screen();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, X(30), Y(1700));
    for (const double c : {35.0, 50.0, 45.0, 20.0}) {
        dig.MouseMove(platform::ssLeft, X(c), Y(c * 10 + 1500));
    }
    // Its corner shows the picture inverted.
    const TColor under = before.Canvas().Pixel(X(20), Y(1700));
    EXPECT_EQ(dig.Screen().Canvas().Pixel(X(20), Y(1700)), static_cast<TColor>(~under & 0xFFFFFFu));
    // Back to where it started: only the one-pixel-wide rectangle of a click remains, which the
    // release's repaint takes away.
    dig.MouseMove(platform::ssLeft, X(30), Y(1700));
    dig.MouseUp(platform::mbLeft, {}, X(30), Y(1700));
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
}

TEST_F(Zoom, ReadoutsUseTheZoomedLimits) {
    dig.SetGridType(pd2c::gtOutsideScale);
    pd2c_test::ZoomInTo(dig, 30, 40, 1700, 1800);
    dig.Update();
    const pd2c::TPlotMapping& m = dig.Mapping();
    dig.MouseMove({}, m.X(35), m.Y(1750));
    EXPECT_NEAR(dig.CurrentPoint().A, 35, 10.0 / 550);
    EXPECT_NEAR(dig.CurrentPoint().T, 1750, 100.0 / 476);
    EXPECT_EQ(dig.CurrentPoint().PhaseName, dig.AreaList()[1].Name);
}

// The zoomed picture against the full view it enlarges: each pixel inside the zoomed plot that
// is not a line has a colour the full view shows within two of its pixels of the same point,
// so every field crossing the window is filled in its own colour (also when its seed lies
// outside the window) and nothing is left white where the full view has colour. Boundaries are
// two pixels wide: each black pixel is part of a black 2 x 2 square.
struct TWindow {
    const char* Name;
    double LowC, HighC, LowT, HighT;
};

class ZoomedPicture : public ::testing::TestWithParam<TWindow> {};

TEST_P(ZoomedPicture, FillsEveryFieldInTheWindowLikeTheFullView) {
    const TWindow& w = GetParam();
    TPD2cDig dig;
    pd2c_test::LoadBuiltinDiagram(dig);
    dig.SetGridType(pd2c::gtOutsideScale);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.SetSize(800, 600);
    const pd2c::TPlotMapping full = pd2c_test::PaintedMapping(dig);
    const platform::TBitmap fullView = dig.Screen();
    pd2c_test::ZoomInTo(dig, w.LowC, w.HighC, w.LowT, w.HighT);
    ASSERT_TRUE(dig.Zoomed());
    ASSERT_EQ(dig.LowCLimit(), w.LowC);
    ASSERT_EQ(dig.HighTLimit(), w.HighT);
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    const platform::TBitmap& zoomed = dig.Screen();

    int wrong = 0;
    int whitePixels = 0;
    for (int y = m.Plot.Top + 2; y < m.Plot.Bottom() - 1; ++y) {
        for (int x = m.Plot.Left + 2; x < m.Plot.Right() - 1; ++x) {
            const TColor c = zoomed.Canvas().Pixel(x, y);
            if (c == platform::clBlack) {
                bool inSquare = false;
                for (int dy = -1; dy <= 0 && !inSquare; ++dy) {
                    for (int dx = -1; dx <= 0 && !inSquare; ++dx) {
                        inSquare = picture_test::IsBlack(zoomed, x + dx, y + dy) &&
                                   picture_test::IsBlack(zoomed, x + dx + 1, y + dy) &&
                                   picture_test::IsBlack(zoomed, x + dx, y + dy + 1) &&
                                   picture_test::IsBlack(zoomed, x + dx + 1, y + dy + 1);
                    }
                }
                if (!inSquare && wrong++ < 5) {
                    ADD_FAILURE() << "a thin line at (" << x << ", " << y << ")";
                }
                continue;
            }
            whitePixels += c == platform::clWhite;
            const int fx = platform::RoundEven(full.FullX(m.CompositionAt(x)));
            const int fy = platform::RoundEven(full.FullY(m.TemperatureAt(y)));
            bool seen = false;
            for (int dy = -2; dy <= 2 && !seen; ++dy) {
                for (int dx = -2; dx <= 2 && !seen; ++dx) {
                    seen = fullView.Canvas().Pixel(fx + dx, fy + dy) == c;
                }
            }
            if (!seen && wrong++ < 5) {
                ADD_FAILURE() << "colour 0x" << std::hex << static_cast<std::uint32_t>(c)
                              << std::dec << " at (" << x << ", " << y << ") is not the full "
                              << "view's near (" << fx << ", " << fy << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The one enclosed white pocket of the full view (where three boundaries meet at 72 %, 1910)
    // may show enlarged; nothing else is white.
    EXPECT_LE(whitePixels, 200);
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomedPicture,
                         ::testing::Values(TWindow{"BottomLeftCorner", 0, 10, 1400, 1500},
                                           TWindow{"TopRightCorner", 90, 100, 2000, 2100},
                                           TWindow{"TopLeftCorner", 0, 10, 2000, 2100},
                                           TWindow{"BottomRightCorner", 90, 100, 1400, 1500},
                                           TWindow{"TopEdge", 40, 60, 2000, 2100},
                                           TWindow{"LeftEdge", 0, 20, 1600, 1800},
                                           TWindow{"RightEdge", 80, 100, 1700, 1900},
                                           TWindow{"LiquidusWithoutASeed", 10, 30, 1600, 1800},
                                           TWindow{"MulliteAndTheLens", 70, 80, 1800, 1900},
                                           TWindow{"MulliteBelow", 70, 80, 1400, 1600},
                                           TWindow{"AroundTheEutecticAt78", 70, 90, 1800, 2000},
                                           TWindow{"CristobaliteCorner", 0, 10, 1500, 1700}),
                         [](const auto& row) { return std::string(row.param.Name); });

// More runs of colour along an edge than its list holds: the first 16 are kept, the rest
// ignored. Twenty vertical boundaries make 21 columns; the 16 areas' seeds lie in the first 16
// columns below the zoom window, so inside the window only the edge samples colour them.
TEST(ZoomEdges, RunsBeyondTheListsRoomAreIgnored) {
    TPD2cDig dig;
    dig.SetLegend(false);
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.SetHighTLimit(2100);
    dig.SetLowTLimit(1400);
    dig.SetDrawSplines(true);
    dig.SetDrawAreas(true);
    dig.SetSize(1200, 800);
    std::vector<pd2c::TSplinePoint> points;
    const auto column = [](int i) { return 2.0f + 4.75f * static_cast<float>(i); };
    for (int i = 1; i <= 20; ++i) {
        points.push_back({column(i), 2100});
        points.push_back({column(i), 1400});
        points.push_back({-1, -1});
    }
    dig.SetSplinesData(picture_test::Splines(points));
    dig.SetAreas(16);
    for (int i = 0; i < 16; ++i) {
        dig.AreaList()[static_cast<std::size_t>(i)] = {"Column", false, column(i) + 2.3f, 1450};
    }
    pd2c_test::ZoomInTo(dig, 0, 100, 1500, 2100);
    ASSERT_TRUE(dig.Zoomed());
    const pd2c::TPlotMapping& m = pd2c_test::PaintedMapping(dig);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE("column " + std::to_string(i + 1));
        const TColor c = dig.Screen().Canvas().Pixel(m.X(column(i) + 2.3), m.Y(1800));
        if (i < 16) {
            EXPECT_EQ(c, platform::NearestColor(pd::AreaColors[static_cast<std::size_t>(i)]));
        } else {
            EXPECT_EQ(c, platform::clWhite);
        }
    }
}

}  // namespace
