#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "support/PictureCompare.h"
#include "support/TernaryControlFixture.h"

namespace {

class Pointer : public pd3c_test::TernaryControlTest {
  protected:
    void SetUp() override {
        TernaryControlTest::SetUp();
        pd3c_test::PaintSample(dig, 800, 600);
    }

    platform::TPoint At(double a, double b) const { return pd3c_test::PixelOf(dig, a, b); }
    void MoveTo(platform::TPoint p) { dig.MouseMove({}, p.X, p.Y); }
    platform::TBitmap Shot() const { return dig.Screen(); }

    pd3c::TPD3cDig dig;
};

TEST_F(Pointer, NothingHappensBeforeTheFirstPaint) {
    pd3c::TPD3cDig fresh;
    int events = 0;
    fresh.OnMouseMove = [&](platform::Control&, platform::TShiftState, int, int) { ++events; };
    fresh.MouseMove({}, 200, 200);
    fresh.MouseDown(platform::mbRight, {}, 200, 200);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(fresh.CursorOnArea());
    fresh.Update();
    fresh.MouseMove({}, 200, 200);
    EXPECT_EQ(events, 1);
}

TEST_F(Pointer, TheCursorIsACrossWithoutGuidesAndAnArrowWithThemOrOutside) {
    MoveTo(At(62, 17));
    EXPECT_EQ(dig.Cursor(), platform::crCross);
    dig.SetMouseGrid(true);
    MoveTo(At(62, 18));
    EXPECT_EQ(dig.Cursor(), platform::crArrow);
    dig.SetMouseGrid(false);
    MoveTo(At(62, 17));
    EXPECT_EQ(dig.Cursor(), platform::crCross);
    dig.MouseMove({}, 2, 2);
    EXPECT_EQ(dig.Cursor(), platform::crArrow);
}

// The base row is outside, the row above it inside.
TEST_F(Pointer, LeavingTheTriangleZeroesTheReadoutAndRepaintsOnce) {
    const pd3c::TTriangleRect& tri = dig.Mapping().Tri;
    const int x = tri.Left + tri.Width / 2;
    dig.MouseMove({}, x, tri.Bottom() - 1);
    EXPECT_TRUE(dig.CursorOnArea());
    EXPECT_FALSE(dig.PaintPending());
    dig.MouseMove({}, x, tri.Bottom());
    EXPECT_FALSE(dig.CursorOnArea());
    EXPECT_TRUE(dig.PaintPending());
    const pd::TFullDataPoint& p = dig.CurrentPoint();
    EXPECT_EQ(p.A, 0);
    EXPECT_EQ(p.B, 0);
    EXPECT_EQ(p.C, 0);
    EXPECT_EQ(p.T, 0);
    dig.Update();
    dig.MouseMove({}, x, tri.Bottom() + 5);
    EXPECT_FALSE(dig.PaintPending()) << "a second move outside does not repaint";
}

// The division state goes with the pointer, so that a right press outside labels nothing.
TEST_F(Pointer, LeavingTheTriangleClearsTheDivisionPoint) {
    const platform::TPoint mid = At(45, 37.5);
    for (int dx = -3; dx <= 3 && !dig.DivisionPoint(); ++dx) {
        if (dig.Screen().Canvas().Pixel(mid.X + dx, mid.Y) == platform::clBlack) {
            dig.MouseMove({}, mid.X + dx, mid.Y);
        }
    }
    ASSERT_TRUE(dig.DivisionPoint());
    dig.MouseMove({}, 2, 2);
    EXPECT_FALSE(dig.DivisionPoint());
    EXPECT_EQ(dig.DivisionText(), "");
    dig.Update();
    const platform::TBitmap before = Shot();
    dig.MouseDown(platform::mbRight, {}, 2, 2);
    EXPECT_EQ(platform::testing::Difference(before, dig.Screen()), "");
}

// Over a two-phase area CoPhases is 2, over a one-phase area 0, over white paper it stays.
TEST_F(Pointer, CoPhasesFollowsTheAreasTwoPhaseFlag) {
    dig.AreaList()[1].TwoPhase = true;
    dig.SetAreas(2);  // C's field white
    dig.Update();
    struct Step {
        double A, B;
        int HotArea;
        int CoPhases;
    };
    const Step steps[] = {
        {22, 63, 1, 2}, {13, 17, -1, 2}, {62, 17, 0, 0}, {13, 17, -1, 0}, {22, 63, 1, 2},
    };
    for (const Step& s : steps) {
        MoveTo(At(s.A, s.B));
        EXPECT_EQ(dig.HotArea(), s.HotArea) << s.A << ", " << s.B;
        EXPECT_EQ(dig.CoPhases(), s.CoPhases) << s.A << ", " << s.B;
    }
}

// Within 3 pixels of a sloping side the area under the pointer is not taken over.
TEST_F(Pointer, NearTheSidesTheHotAreaStays) {
    MoveTo(At(22, 63));
    ASSERT_EQ(dig.HotArea(), 1);
    const int y = At(62, 17).Y;
    const int x = static_cast<int>(std::ceil(dig.LeftEdgeX(y))) + 1;
    dig.MouseMove({}, x, y);
    EXPECT_TRUE(dig.CursorOnArea());
    EXPECT_EQ(dig.HotArea(), 1);
    dig.MouseMove({}, x + 4, y);
    EXPECT_EQ(dig.HotArea(), 0);
}

// The three lines run from the pointer to the right side (constant B), to the base (constant
// C) and to the left side (constant A), and are erased exactly by the next move.
TEST_F(Pointer, GuidesRunToTheSidesAndAreErasedExactly) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.SetMouseGrid(true);
    dig.Update();
    const platform::TBitmap clean = Shot();
    const pd3c::TTriangleMapping& m = dig.Mapping();
    const platform::TPoint p = At(40, 25);
    MoveTo(p);
    ASSERT_TRUE(dig.GuidesShown());
    const auto& g = dig.GuidePoints();
    EXPECT_EQ(g[0].X, p.X);
    EXPECT_EQ(g[0].Y, p.Y);
    EXPECT_NEAR(g[1].X, dig.RightEdgeX(p.Y), 0.5);
    EXPECT_EQ(g[1].Y, p.Y);
    EXPECT_EQ(g[2].Y, m.Tri.Bottom());
    EXPECT_NEAR(m.PointerComposition(g[2].X, g[2].Y - 1, 100)->C, 100 - 40 - 25, 0.5);
    EXPECT_NEAR(g[3].X, dig.LeftEdgeX(g[3].Y), 1);
    EXPECT_NEAR(m.PointerComposition(g[3].X + 1, g[3].Y, 100)->A, 40, 0.7);
    EXPECT_NE(platform::testing::Difference(clean, dig.Screen()), "");

    const platform::TBitmap withGuides = Shot();
    MoveTo(At(30, 30));
    MoveTo(p);
    EXPECT_EQ(platform::testing::Difference(withGuides, dig.Screen()), "");
    // A move outside erases them: the screen is the painted one to the bit.
    dig.MouseMove({}, 2, 2);
    EXPECT_FALSE(dig.GuidesShown());
    EXPECT_EQ(platform::testing::Difference(clean, dig.Screen()), "");
    // A paint while they are shown draws them again, so the next move still erases them.
    MoveTo(p);
    dig.Repaint();
    EXPECT_EQ(platform::testing::Difference(withGuides, dig.Screen()), "");
    dig.MouseMove({}, 2, 2);
    EXPECT_EQ(platform::testing::Difference(clean, dig.Screen()), "");
}

// Switching MouseGrid off while the lines are shown lets the next move take them away rather
// than leave them on the screen.
TEST_F(Pointer, GuidesShownWhenMouseGridGoesOffGoWithTheNextMove) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    dig.SetMouseGrid(true);
    dig.Update();
    const platform::TBitmap clean = Shot();
    MoveTo(At(40, 25));
    dig.SetMouseGrid(false);
    MoveTo(At(40, 26));
    EXPECT_FALSE(dig.GuidesShown());
    EXPECT_EQ(platform::testing::Difference(clean, dig.Screen()), "");
}

// ---- Labels and marks ------------------------------------------------------------------------

// The label's colour left and right of the pointer, a few pixels above it.
struct LabelSides {
    bool Left;
    bool Right;
};

TEST_F(Pointer, TheLabelOpensAwayFromTheNearerSide) {
    const platform::TColor hint = platform::ColorToRGB(platform::clInfoBk);
    const auto sides = [&](platform::TPoint p) {
        MoveTo(p);
        dig.Update();
        dig.MouseDown(platform::mbRight, {}, p.X, p.Y);
        const LabelSides found{dig.Screen().Canvas().Pixel(p.X - 10, p.Y - 5) == hint,
                               dig.Screen().Canvas().Pixel(p.X + 10, p.Y - 5) == hint};
        dig.MouseUp(platform::mbRight, {}, p.X, p.Y);
        dig.Update();
        return found;
    };
    const LabelSides leftHalf = sides(At(62, 17));
    EXPECT_FALSE(leftHalf.Left);
    EXPECT_TRUE(leftHalf.Right);
    const LabelSides rightHalf = sides(At(13, 17));
    EXPECT_TRUE(rightHalf.Left);
    EXPECT_FALSE(rightHalf.Right);
}

TEST_F(Pointer, TheNextMoveTakesTheLabelAwayWithARepaint) {
    MoveTo(At(62, 17));
    dig.Update();
    dig.MouseDown(platform::mbRight, {}, At(62, 17).X, At(62, 17).Y);
    EXPECT_FALSE(dig.PaintPending());
    MoveTo(At(62, 18));
    EXPECT_TRUE(dig.PaintPending());
    dig.MouseUp(platform::mbRight, {}, At(62, 18).X, At(62, 18).Y);
    EXPECT_FALSE(dig.MarkedPoint().Visible) << "the label was gone: no mark";
}

struct MarkRow {
    const char* Name;
    bool MarkMode;
    bool Zoomed;
    bool Marked;
};

class Marks : public Pointer, public ::testing::WithParamInterface<MarkRow> {};

// A right press and release marks the point under the pointer, in percent with its temperature,
// only in mark mode and not while zoomed in.
TEST_P(Marks, TheRightButtonMarksOnlyInMarkModeAndNotWhileZoomed) {
    const MarkRow& row = GetParam();
    dig.SetMarkMode(row.MarkMode);
    dig.Update();
    if (row.Zoomed) {
        const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
        pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
        dig.Update();
        ASSERT_TRUE(dig.Zoom());
    }
    int marks = 0;
    dig.OnMarkPoint = [&](platform::Control&) { ++marks; };
    const platform::TPoint p =
        row.Zoomed ? platform::TPoint{dig.Mapping().Tri.Left + 100, dig.Mapping().Tri.Bottom() - 30}
                   : At(62, 17);
    MoveTo(p);
    const pd::TFullDataPoint seen = dig.CurrentPoint();
    dig.MouseDown(platform::mbRight, {}, p.X, p.Y);
    dig.MouseUp(platform::mbRight, {}, p.X, p.Y);
    EXPECT_EQ(dig.MarkedPoint().Visible, row.Marked);
    EXPECT_EQ(marks, row.Marked ? 1 : 0);
    EXPECT_TRUE(dig.PaintPending());
    if (row.Marked) {
        EXPECT_EQ(dig.MarkedPoint().A, seen.A);
        EXPECT_EQ(dig.MarkedPoint().B, seen.B);
        EXPECT_EQ(dig.MarkedPoint().C, seen.C);
        EXPECT_EQ(dig.MarkedPoint().T, seen.T);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Marks,
                         ::testing::Values(MarkRow{"MarkMode", true, false, true},
                                           MarkRow{"NoMarkMode", false, false, false},
                                           MarkRow{"Zoomed", true, true, false}),
                         [](const auto& row) { return std::string(row.param.Name); });

// The label and the mark come from the pointer's reading. A press where the pointer was not
// read (it left the triangle, or a new size moved the triangle from under it) labels nothing
// and marks nothing: the mark would be the cleared readout, a composition of 0 / 0 / 0.
TEST_F(Pointer, AMarkNeedsTheReadingAtThePointer) {
    const struct {
        const char* Name;
        std::function<void(pd3c::TPD3cDig&)> LoseReading;
    } rows[] = {
        {"left the triangle", [](pd3c::TPD3cDig& d) { d.MouseMove({}, 2, 2); }},
        {"triangle moved away",
         [](pd3c::TPD3cDig& d) {
             d.SetSize(300, 200);
             d.Update();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        pd3c::TPD3cDig fresh;
        pd3c_test::PaintSample(fresh, 800, 600);
        fresh.SetMarkMode(true);
        const platform::TPoint p = pd3c_test::PixelOf(fresh, 62, 17);
        fresh.MouseMove({}, p.X, p.Y);
        ASSERT_GE(fresh.HotArea(), 0);
        row.LoseReading(fresh);
        ASSERT_FALSE(fresh.CursorOnArea());
        int marks = 0;
        fresh.OnMarkPoint = [&](platform::Control&) { ++marks; };
        pd3c_test::Click(fresh, platform::mbRight, p.X, p.Y);
        EXPECT_FALSE(fresh.MarkedPoint().Visible);
        EXPECT_EQ(marks, 0);
    }
}

TEST_F(Pointer, ALeftClickRemovesTheMarkAndRepaintsAtOnce) {
    dig.SetMarkMode(true);
    dig.Update();
    const platform::TPoint p = At(62, 17);
    MoveTo(p);
    pd3c_test::Click(dig, platform::mbRight, p.X, p.Y);
    dig.Update();
    ASSERT_TRUE(dig.MarkedPoint().Visible);
    // The mark keeps the values table when the pointer leaves.
    dig.MouseMove({}, 2, 2);
    EXPECT_FALSE(dig.PaintPending());
    pd3c_test::Click(dig, platform::mbLeft, 2, 2);
    EXPECT_FALSE(dig.MarkedPoint().Visible);
    EXPECT_FALSE(dig.PaintPending()) << "repainted at once";
}

TEST_F(Pointer, InFractionUnitsAMarkReadsFractionsAndTheTemperatureUnchanged) {
    pd3c_test::SwitchToFractions(dig);
    dig.SetMarkMode(true);
    dig.Update();
    const platform::TPoint p = At(20, 30);
    MoveTo(p);
    const pd::TFullDataPoint seen = dig.CurrentPoint();
    EXPECT_NEAR(seen.A, 0.2, 1.0 / dig.TriHeight());
    pd3c_test::Click(dig, platform::mbRight, p.X, p.Y);
    EXPECT_DOUBLE_EQ(dig.MarkedPoint().A, seen.A);
    EXPECT_NEAR(dig.MarkedPoint().A, 0.2, 1.0 / dig.TriHeight());
    EXPECT_EQ(dig.MarkedPoint().T, seen.T);
}

}  // namespace
