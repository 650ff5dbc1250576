#include <gtest/gtest.h>

#include <vector>

#include "pd3c/Pd3cdig.h"
#include "platform/Bitmap.h"
#include "support/PictureCompare.h"
#include "support/TernaryControlFixture.h"

namespace {

class Gestures : public pd3c_test::TernaryControlTest {
  protected:
    void SetUp() override {
        TernaryControlTest::SetUp();
        pd3c_test::PaintSample(dig, 800, 600);
    }

    platform::TPoint At(double a, double b) const { return pd3c_test::PixelOf(dig, a, b); }

    // Presses `button` at `from`, moves through `moves` pixels away and releases at the last.
    void Press(platform::TMouseButton button, platform::TPoint from,
               const std::vector<platform::TPoint>& moves) {
        dig.MouseMove({}, from.X, from.Y);
        dig.MouseDown(button, {}, from.X, from.Y);
        platform::TPoint at = from;
        for (const platform::TPoint& move : moves) {
            at = {from.X + move.X, from.Y + move.Y};
            dig.MouseMove({}, at.X, at.Y);
        }
        dig.MouseUp(button, {}, at.X, at.Y);
    }

    pd3c::TPD3cDig dig;
};

struct JitterRow {
    const char* Name;
    int DragDistance;
    std::vector<platform::TPoint> Moves;
    bool Drag;
};

// The wobble of a hand that clicks, and a move that is a drag, against the drag distance the
// host sets (counted along both axes together): one for each button.
const std::vector<JitterRow>& JitterRows() {
    static const std::vector<JitterRow> rows = {
        {"no movement", 4, {}, false},
        {"3 pixels across", 4, {{3, 0}}, false},
        {"1 and 2 pixels, and back", 4, {{1, 0}, {1, 2}, {0, 1}}, false},
        {"the drag distance", 4, {{2, 2}}, true},
        {"far, then back to the press", 4, {{40, 0}, {0, 0}}, true},
        {"9 pixels with a distance of 10", 10, {{5, 4}}, false},
        {"12 pixels with a distance of 10", 10, {{12, 0}}, true},
    };
    return rows;
}

// A left press that moves less than the drag distance is a click: no selection is drawn, nothing
// zooms, and it removes a shown mark as a click does.
TEST_F(Gestures, ALeftPressWithinTheDragDistanceIsAClick) {
    dig.SetMarkMode(true);
    for (const JitterRow& row : JitterRows()) {
        SCOPED_TRACE(row.Name);
        dig.SetDragDistance(row.DragDistance);
        const platform::TPoint mark = At(22, 63);
        dig.MouseMove({}, mark.X, mark.Y);
        pd3c_test::Click(dig, platform::mbRight, mark.X, mark.Y);
        dig.Update();
        ASSERT_TRUE(dig.MarkedPoint().Visible);

        // From well inside the triangle, so that a drag selects a window to zoom into.
        const platform::TPoint from = At(40, 25);
        dig.MouseMove({}, from.X, from.Y);
        dig.Update();
        const platform::TBitmap before = dig.Screen();
        dig.MouseDown(platform::mbLeft, {}, from.X, from.Y);
        platform::TPoint at = from;
        bool drawn = false;
        for (const platform::TPoint& move : row.Moves) {
            at = {from.X + move.X, from.Y + move.Y};
            dig.MouseMove({}, at.X, at.Y);
            drawn = drawn || dig.Screen().Canvas().Pixel(from.X, from.Y) !=
                                 before.Canvas().Pixel(from.X, from.Y);
        }
        if (!row.Drag) {
            EXPECT_FALSE(drawn) << "a selection was drawn";
        }
        dig.MouseUp(platform::mbLeft, {}, at.X, at.Y);
        // A drag back to where it started has no width to zoom into.
        const bool zooms = row.Drag && at.X - from.X > 1;
        EXPECT_EQ(dig.Zoom(), zooms);
        EXPECT_FALSE(dig.BandActive());
        if (!row.Drag) {
            EXPECT_FALSE(dig.MarkedPoint().Visible) << "a click removes the mark";
        }
        dig.ZoomOut();
        dig.Update();
    }
}

// The label a right press shows, and so the mark its release takes, survive a hand's wobble; a
// drag takes the label away and marks nothing.
TEST_F(Gestures, ARightPressMarksDespiteMovementWithinTheDragDistance) {
    dig.SetMarkMode(true);
    for (const JitterRow& row : JitterRows()) {
        SCOPED_TRACE(row.Name);
        dig.SetDragDistance(row.DragDistance);
        dig.MarkedPoint().Visible = false;
        dig.Update();
        Press(platform::mbRight, At(62, 17), row.Moves);
        EXPECT_EQ(dig.MarkedPoint().Visible, !row.Drag);
    }
}

// Escape gives up a selection being dragged: the screen is as it was before the press, and the
// release zooms into nothing.
TEST_F(Gestures, EscapeGivesUpASelection) {
    dig.SetValuesTable(false);
    dig.SetCoPhasesTable(false);
    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    dig.MouseMove({}, d.X0, d.Y);
    dig.Update();
    const platform::TBitmap before = dig.Screen();
    dig.MouseDown(platform::mbLeft, platform::ssLeft, d.X0, d.Y);
    dig.MouseMove(platform::ssLeft, d.X1, d.Y);
    ASSERT_TRUE(dig.BandActive());
    dig.KeyDown(platform::vkEscape, {});
    EXPECT_FALSE(dig.BandActive());
    dig.Update();
    dig.MouseMove(platform::ssLeft, d.X0, d.Y);
    EXPECT_EQ(platform::testing::Difference(dig.Screen(), before), "");
    dig.MouseMove(platform::ssLeft, d.X1, d.Y);
    dig.MouseUp(platform::mbLeft, {}, d.X1, d.Y);
    EXPECT_FALSE(dig.Zoom());
}

// Escape zooms out as a left click does; with nothing to give up or zoom out of it does nothing.
TEST_F(Gestures, EscapeZoomsOut) {
    int zoomOuts = 0;
    dig.OnZoomOut = [&](platform::Control&) { ++zoomOuts; };
    dig.KeyDown(platform::vkEscape, {});
    EXPECT_EQ(zoomOuts, 0);
    EXPECT_FALSE(dig.PaintPending());

    const pd3c_test::TDrag d = pd3c_test::DragFor(dig, 10, 20, 30);
    pd3c_test::Drag(dig, d.X0, d.X1, d.Y);
    dig.Update();
    ASSERT_TRUE(dig.Zoom());
    dig.KeyDown(platform::vkEscape, {});
    EXPECT_FALSE(dig.Zoom());
    EXPECT_EQ(zoomOuts, 1);
}

}  // namespace
