#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pd3c/Pd3cLayers.h"
#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "support/PictureCompare.h"
#include "support/TernaryControlFixture.h"
#include "support/TernaryPictures.h"
#include "support/ZoomedFillCheck.h"

namespace {

class Zoom : public pd3c_test::TernaryControlTest {
  protected:
    void SetUp() override {
        TernaryControlTest::SetUp();
        dig.SetSize(800, 600);
        dig.Update();
    }

    pd3c::TPD3cDig dig;
};

// A drag 50 pixels to the right draws an upright triangle with its apex 25 pixels right of the
// anchor and Round(50 sin 60) = 43 pixels above it; drawn and erased with an inverting pen.
TEST_F(Zoom, TheSelectionIsAnUprightTriangleOnTheAnchorsRowErasedExactly) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.Update();
    const platform::TBitmap clean = dig.Screen();
    const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
    const int x0 = tri.Left + tri.Width / 2 - 60;
    const int y0 = tri.Bottom() - 40;
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x0, y0);
    ASSERT_TRUE(dig.BandActive());
    dig.MouseMove(platform::ssLeft, x0 + 50, y0 + 20);  // the pointer's y does not matter
    const auto& q = dig.BandPoints();
    EXPECT_EQ(q[0].X, x0);
    EXPECT_EQ(q[0].Y, y0);
    EXPECT_EQ(q[1].X, x0 + 25);
    EXPECT_EQ(q[1].Y, y0 - 43);
    EXPECT_EQ(q[2].X, x0 + 50);
    EXPECT_EQ(q[2].Y, y0);
    EXPECT_EQ(dig.BandEndX(), x0 + 50);
    EXPECT_NE(platform::testing::Difference(clean, dig.Screen()), "");
    const platform::TBitmap drawn = dig.Screen();

    // Leftwards it still grows upwards.
    dig.MouseMove(platform::ssLeft, x0 - 50, y0);
    EXPECT_EQ(dig.BandPoints()[1].X, x0 - 25);
    EXPECT_EQ(dig.BandPoints()[1].Y, y0 - 43);
    dig.MouseMove(platform::ssLeft, x0 + 50, y0);
    EXPECT_EQ(platform::testing::Difference(drawn, dig.Screen()), "");
    // A release within a pixel of the anchor discards it and repaints at once.
    dig.MouseMove(platform::ssLeft, x0 + 1, y0);
    dig.MouseUp(platform::mbLeft, {}, x0 + 1, y0);
    EXPECT_FALSE(dig.Zoom());
    EXPECT_FALSE(dig.BandActive());
    EXPECT_FALSE(dig.PaintPending());
    dig.MouseMove({}, 2, 2);
    dig.Update();
    EXPECT_EQ(platform::testing::Difference(clean, dig.Screen()), "");
}

TEST_F(Zoom, LeavingTheTriangleCancelsTheSelectionAndTheRepaintTakesItAway) {
    const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
    const int x0 = tri.Left + tri.Width / 2 - 60;
    const int y0 = tri.Bottom() - 40;
    dig.MouseDown(platform::mbLeft, platform::ssLeft, x0, y0);
    dig.MouseMove(platform::ssLeft, x0 + 50, y0);
    dig.Update();
    dig.SetMarkMode(true);  // no mark shown: the leaving alone would repaint anyway
    dig.MouseMove(platform::ssLeft, 2, 2);
    EXPECT_FALSE(dig.BandActive());
    EXPECT_TRUE(dig.PaintPending());
    dig.MouseUp(platform::mbLeft, {}, 2, 2);
    EXPECT_FALSE(dig.Zoom());
}

// A selection belongs to the layout it was started in: its anchor's pixel names other
// compositions once the triangle has moved or changed size. A paint in a new layout gives the
// selection up, so the release zooms nowhere, and no readout leaves the triangle. Each row
// presses near the right side of the large triangle, so that the old pixels lie off the new one.
void ShowSideArea(pd3c::TPD3cDig& dig, bool on) {
    dig.SetLegend(on);
    dig.SetCoPhasesTable(on);
}

TEST(ZoomLayout, AChangeOfLayoutWhileDraggingGivesTheSelectionUp) {
    const struct {
        const char* Name;
        bool SideAreaFirst;
        std::function<void(pd3c::TPD3cDig&)> ChangeLayout;
    } rows[] = {
        {"smaller window", true, [](pd3c::TPD3cDig& d) { d.SetSize(400, 300); }},
        {"wider window", true, [](pd3c::TPD3cDig& d) { d.SetSize(1400, 600); }},
        {"legend and table off", true, [](pd3c::TPD3cDig& d) { ShowSideArea(d, false); }},
        {"legend and table on", false, [](pd3c::TPD3cDig& d) { ShowSideArea(d, true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TPD3cDig dig;
        pd3c_test::PaintSample(dig, 800, 600);
        ShowSideArea(dig, row.SideAreaFirst);
        dig.Update();
        const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 0, 0, 60);
        dig.MouseDown(platform::mbLeft, platform::ssLeft, d.X0, d.Y);
        dig.MouseMove(platform::ssLeft, d.X1, d.Y);
        ASSERT_TRUE(dig.BandActive());
        const pd3c::TTriangleRect before = dig.Mapping().Tri;
        row.ChangeLayout(dig);
        dig.Update();
        ASSERT_NE(dig.Mapping().Tri, before) << "the row changes no layout";
        EXPECT_FALSE(dig.BandActive());
        dig.MouseMove(platform::ssLeft, d.X1 + 3, d.Y);
        dig.MouseUp(platform::mbLeft, {}, d.X1 + 3, d.Y);
        EXPECT_FALSE(dig.Zoom());
        dig.Update();
        const pd::TFullDataPoint& p = dig.CurrentPoint();
        for (const double v : {p.A, p.B, p.C}) {
            EXPECT_TRUE(v >= 0 && v <= 100) << p.A << " / " << p.B << " / " << p.C;
        }
    }
}

struct SnapRow {
    const char* Name;
    double AMin, BMin, CMin;
    bool Leftwards;
};

class Snapping : public Zoom, public ::testing::WithParamInterface<SnapRow> {};

// The selection snaps to the window with the tens of percent of its minima: corners (100 - Bmin
// - Cmin, Bmin, Cmin), (Amin, 100 - Amin - Cmin, Cmin), (Amin, Bmin, 100 - Amin - Bmin).
TEST_P(Snapping, TheWindowsCornersAreTheSnappedMinima) {
    const SnapRow& row = GetParam();
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, row.AMin, row.BMin, row.CMin);
    if (row.Leftwards) {
        pd3c_test::Drag(dig, d.X1, d.X0, d.Y);
    } else {
        pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    }
    ASSERT_TRUE(dig.Zoom());
    const auto expectCorner = [](const pd3c::TComposition& c, double a, double b, double cc) {
        EXPECT_EQ(c.A, a);
        EXPECT_EQ(c.B, b);
        EXPECT_EQ(c.C, cc);
    };
    expectCorner(dig.ZoomCornerA(), 100 - row.BMin - row.CMin, row.BMin, row.CMin);
    expectCorner(dig.ZoomCornerB(), row.AMin, 100 - row.AMin - row.CMin, row.CMin);
    expectCorner(dig.ZoomCornerC(), row.AMin, row.BMin, 100 - row.AMin - row.BMin);
}

INSTANTIATE_TEST_SUITE_P(Windows, Snapping,
                         ::testing::Values(SnapRow{"Centre", 10, 20, 30, false},
                                           SnapRow{"CentreLeftwards", 10, 20, 30, true},
                                           SnapRow{"Whole", 0, 0, 0, false},
                                           SnapRow{"ApexTenth", 0, 90, 0, false},
                                           SnapRow{"CornerC", 0, 0, 60, true}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(Zoom, CornersAreNamedAfterTheirCompositionsAndZoomingOutRestoresTheNames) {
    std::vector<std::string> events;
    dig.OnZoomIn = [&](platform::Control&) {
        events.push_back(std::string("in ") + (dig.Zoom() ? "zoomed" : "full"));
    };
    dig.OnZoomOut = [&](platform::Control&) {
        events.push_back(std::string("out ") + (dig.Zoom() ? "zoomed" : "full"));
    };
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    EXPECT_EQ(dig.SubstanceA().Name(), "SubA-50.0;SubB-20.0;SubC-30.0");
    EXPECT_EQ(dig.SubstanceB().Name(), "SubA-10.0;SubB-60.0;SubC-30.0");
    EXPECT_EQ(dig.SubstanceC().Name(), "SubA-10.0;SubB-20.0;SubC-70.0");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SubA");
    EXPECT_TRUE(dig.PaintPending());
    dig.Update();

    // Any left click zooms out, and starts no selection.
    pd3c_test::Click(dig, platform::mbLeft, 2, 2);
    EXPECT_FALSE(dig.Zoom());
    EXPECT_EQ(dig.SubstanceA().Name(), "SubA");
    EXPECT_EQ(dig.SubstanceB().Name(), "SubB");
    EXPECT_EQ(dig.SubstanceC().Name(), "SubC");
    EXPECT_TRUE(dig.PaintPending());
    EXPECT_EQ(events, (std::vector<std::string>{"in zoomed", "out full"}));
    dig.Update();
    pd3c_test::Click(dig, platform::mbLeft, d.X0, d.Y);
    EXPECT_EQ(events.size(), 2U);
}

// ZoomTo is the drag's zoom-in: the same window, bands, names, event and zoomed picture.
TEST_F(Zoom, ZoomToDoesWhatTheDragDoes) {
    const struct {
        const char* Name;
        double AMin, BMin, CMin;
    } rows[] = {{"centre", 10, 20, 30}, {"whole", 0, 0, 0}, {"apex tenth", 0, 90, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TPD3cDig byDrag;
        pd3c::TPD3cDig byCall;
        int dragEvents = 0;
        int callEvents = 0;
        byDrag.OnZoomIn = [&](platform::Control&) { ++dragEvents; };
        byCall.OnZoomIn = [&](platform::Control&) { ++callEvents; };
        // The drag's pointer leaves readout tables on the screen; the call has no pointer.
        for (pd3c::TPD3cDig* d : {&byDrag, &byCall}) {
            d->SetValuesTable(false);
            d->SetCoPhasesTable(false);
            pd3c_test::PaintSample(*d, 800, 600);
        }
        const pd3c_test::TDrag d = pd3c_test::DragFor(byDrag, row.AMin, row.BMin, row.CMin);
        pd3c_test::Drag(byDrag, d.X0, d.X1, d.Y);
        ASSERT_TRUE(byCall.ZoomTo(ternary_picture::Window(row.AMin, row.BMin, row.CMin)));
        EXPECT_EQ(dragEvents, 1);
        EXPECT_EQ(callEvents, 1);
        EXPECT_EQ(byCall.SubstanceB().Name(), byDrag.SubstanceB().Name());
        EXPECT_EQ(byCall.SubstanceB().BaseName(), byDrag.SubstanceB().BaseName());
        byDrag.Update();
        byCall.Update();
        EXPECT_EQ(platform::testing::Difference(byCall.Screen(), byDrag.Screen()), "");
        byCall.ZoomOut();
        EXPECT_FALSE(byCall.Zoom());
        EXPECT_EQ(byCall.SubstanceB().Name(), byCall.SubstanceB().BaseName());
    }
}

// What no drag can produce is refused and changes nothing.
TEST_F(Zoom, ZoomToRefusesWindowsNoDragCanProduce) {
    const struct {
        const char* Name;
        pd3c::TZoomCorners Window;
    } rows[] = {
        {"minima off the tens", ternary_picture::Window(10, 25, 30)},
        {"minima summing to 100", ternary_picture::Window(30, 30, 40)},
        {"a negative minimum", ternary_picture::Window(-10, 20, 30)},
        {"corners of no upright sub-triangle", {{60, 20, 20}, {20, 60, 20}, {20, 30, 50}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(dig.ZoomTo(row.Window));
        EXPECT_FALSE(dig.Zoom());
        EXPECT_EQ(dig.SubstanceA().Name(), "SubA");
    }
    pd3c::TPD3cDig unpainted;
    pd3c_test::LoadTernarySample(unpainted);
    EXPECT_FALSE(unpainted.ZoomTo(ternary_picture::Window(10, 20, 30))) << "before the first paint";
    dig.SetAllowZoom(false);
    EXPECT_FALSE(dig.ZoomTo(ternary_picture::Window(10, 20, 30))) << "with zooming off";
    dig.SetAllowZoom(true);
    ASSERT_TRUE(dig.ZoomTo(ternary_picture::Window(10, 20, 30)));
    EXPECT_FALSE(dig.ZoomTo(ternary_picture::Window(20, 20, 30))) << "while zoomed in";
    EXPECT_EQ(dig.ZoomCornerC().A, 10);
}

TEST_F(Zoom, WhileZoomedAPressInsideTheTriangleOnlyZoomsOut) {
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    dig.Update();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, d.X0, d.Y);
    EXPECT_FALSE(dig.Zoom());
    EXPECT_FALSE(dig.BandActive());
}

TEST_F(Zoom, InFractionUnitsTheCornerNamesAreFractions) {
    pd3c_test::SwitchToFractions(dig);
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    EXPECT_EQ(dig.SubstanceA().Name(), "SubA-0.5;SubB-0.2;SubC-0.3");
}

TEST_F(Zoom, WithoutAllowZoomTheLeftButtonNeitherSelectsNorZooms) {
    dig.SetAllowZoom(false);
    int events = 0;
    dig.OnZoomIn = [&](platform::Control&) { ++events; };
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    dig.MouseDown(platform::mbLeft, platform::ssLeft, d.X0, d.Y);
    EXPECT_FALSE(dig.BandActive());
    dig.MouseMove(platform::ssLeft, d.X1, d.Y);
    dig.MouseUp(platform::mbLeft, {}, d.X1, d.Y);
    EXPECT_FALSE(dig.Zoom());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(messages.empty());
}

// Zooming switched off in the middle of a drag gives the selection up with it; a selection
// left behind would keep every later left click from removing the mark.
TEST_F(Zoom, SwitchingZoomOffWhileDraggingGivesTheSelectionUp) {
    pd3c_test::LoadTernarySample(dig);
    dig.SetMarkMode(true);
    dig.Update();
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    dig.MouseMove({}, d.X0, d.Y);
    pd3c_test::Click(dig, platform::mbRight, d.X0, d.Y);
    dig.Update();
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    dig.MouseDown(platform::mbLeft, platform::ssLeft, d.X0, d.Y);
    dig.MouseMove(platform::ssLeft, d.X1, d.Y);
    dig.SetAllowZoom(false);
    EXPECT_FALSE(dig.BandActive());
    dig.MouseUp(platform::mbLeft, {}, d.X1, d.Y);
    EXPECT_FALSE(dig.Zoom());
    dig.Update();
    pd3c_test::Click(dig, platform::mbLeft, d.X1, d.Y);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
}

// ---- The zoomed picture after a real gesture -------------------------------------------------

struct GestureRow {
    const char* Name;
    int Width, Height;
    double AMin, BMin, CMin;
    bool Isotherms;
};

class ZoomGesture : public ::testing::TestWithParam<GestureRow> {};

// Dragged with the guide lines and the values table on the screen, released, painted: every
// field the window crosses is filled, in the colour the full view has at the same composition,
// also where the window holds no seed. With isotherms on, their labels' grey text on the full
// view starts no fill.
TEST_P(ZoomGesture, FillsEveryFieldInTheWindowLikeTheFullView) {
    const GestureRow& row = GetParam();
    pd3c::TPD3cDig dig;
    pd3c_test::LoadTernarySample(dig);
    dig.SetDrawTPoints(false);
    dig.SetMouseGrid(true);
    dig.SetSize(row.Width, row.Height);
    dig.Update();
    // The fields' colours without the isotherms, which the zoomed view does not show.
    const platform::TBitmap fullView = dig.Screen();
    const pd3c::TTriangleMapping full = dig.Mapping();
    dig.SetDrawIsotherms(row.Isotherms);
    dig.Update();

    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, row.AMin, row.BMin, row.CMin);
    pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    ASSERT_TRUE(dig.Zoom());
    ASSERT_EQ(dig.ZoomCornerA().B, row.BMin);
    ASSERT_EQ(dig.ZoomCornerA().C, row.CMin);
    ASSERT_EQ(dig.ZoomCornerC().A, row.AMin);
    dig.MouseMove({}, 2, 2);  // the values table goes with the pointer
    dig.Update();
    ASSERT_TRUE(dig.Mapping().Window);
    ternary_picture::ExpectZoomedFillMatchesFullView(fullView, full, dig.Screen(), dig.Mapping(),
                                                     3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ZoomGesture,
    ::testing::Values(GestureRow{"AroundE", 800, 600, 10, 20, 30, false},
                      GestureRow{"CornerB", 800, 600, 0, 60, 0, false},
                      GestureRow{"SideBC", 800, 600, 0, 20, 30, false},
                      GestureRow{"InsideBWithoutItsSeed", 800, 600, 20, 60, 0, false},
                      GestureRow{"BoundaryThroughTheApex", 800, 600, 40, 10, 40, false},
                      GestureRow{"AroundESmall", 469, 322, 10, 20, 30, false},
                      GestureRow{"AroundELarge", 1920, 1080, 10, 20, 30, false},
                      GestureRow{"AroundEWithIsotherms", 800, 600, 10, 20, 30, true},
                      GestureRow{"SideACWithIsotherms", 800, 600, 20, 0, 30, true}),
    [](const auto& row) { return std::string(row.param.Name); });

// ---- Edge bands ------------------------------------------------------------------------------

// Stripes of area colours across the picture, each `width` pixels wide, with grey text-like
// pixels between some of them.
platform::TBitmap Stripes(int w, int h, const std::vector<platform::TColor>& colours, int width) {
    platform::TBitmap picture = platform::testing::Filled(w, h, platform::clWhite);
    for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(x / width) % colours.size();
        for (int y = 0; y < h; ++y) {
            picture.Canvas().SetPixel(x, y, colours[i]);
        }
    }
    return picture;
}

TEST(EdgeBands, OnlyAreaColoursCountAndRunsPastTheListsRoomAreIgnored) {
    const pd3c::TTriangleRect tri{60, 60, 500, 433};
    const pd3c::TTriangleMapping m =
        ternary_picture::ZoomedMapping(tri, ternary_picture::Window(0, 0, 0));
    const pd::TAreaColorKey key = pd::MakeAreaColorKey(16, platform::clOlive, platform::clBlue);

    // Area 0, grey, area 0 again, a paler grey, area 1: the greys neither start nor end a run.
    const std::vector<platform::TColor> greyed = {
        ternary_picture::AreaColor(0), platform::RGB(128, 128, 128), ternary_picture::AreaColor(0),
        platform::RGB(200, 200, 200), ternary_picture::AreaColor(1)};
    const pd3c::TZoomBands two = pd3c::FindEdgeBands(Stripes(700, 600, greyed, 90), m, key);
    // The stripes repeat: area 0 once more after area 1.
    ASSERT_EQ(two.Bottom.Count, 3);
    EXPECT_EQ(two.Bottom.Entries[0].Color, ternary_picture::AreaColor(0));
    EXPECT_EQ(two.Bottom.Entries[1].Color, ternary_picture::AreaColor(1));
    EXPECT_EQ(two.Bottom.Entries[2].Color, ternary_picture::AreaColor(0));

    // Twenty runs along the bottom edge: the first fifteen are kept in order.
    std::vector<platform::TColor> many;
    for (std::size_t i = 0; i < 20; ++i) {
        many.push_back(ternary_picture::AreaColor(i % 16));
    }
    const pd3c::TZoomBands bands = pd3c::FindEdgeBands(Stripes(700, 600, many, 20), m, key);
    ASSERT_EQ(bands.Bottom.Count, 15);
    // The scan starts a pixel or two inside the window's bottom-left corner.
    const auto firstStripe = static_cast<std::size_t>(m.View.LeftX + 2) / 20;
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(bands.Bottom.Entries[i].Color, many[(firstStripe + i) % many.size()]) << i;
    }
}

}  // namespace
