/*
 * Tests that a press turns into a drag once the pointer moves the given distance from where it
 * went down, that a drag then stays one even if the pointer comes back, and that End clears the
 * press.
 */
#include <gtest/gtest.h>

#include <climits>

#include "diagram/Gesture.h"

namespace {

struct TMoveCase {
    platform::TPoint To;
    int Distance;
    bool Drag;
};

TEST(PressGesture, StaysAClickWithinTheDragDistanceAlongBothAxesTogether) {
    // Every case presses at 100,100, and the table adds the offsets along both axes together:
    // 103,101 with distance 4 drags (3 + 1 = 4), though its straight distance is only about 3.2.
    const TMoveCase cases[] = {
        {{102, 100}, 4, false},        {{101, 102}, 4, false}, {{103, 101}, 4, true},
        {{100, 96}, 4, true},          {{97, 100}, 10, false}, {{100, 100}, 1, false},
        {{INT_MIN, INT_MAX}, 4, true},
    };
    for (const TMoveCase& c : cases) {
        pd::TPressGesture press;
        press.Press({100, 100});
        EXPECT_EQ(press.Move(c.To, c.Distance), c.Drag) << c.To.X << "," << c.To.Y;
        EXPECT_EQ(press.Click(), !c.Drag);
    }
}

TEST(PressGesture, ADragStaysOneAndEndingForgetsThePress) {
    pd::TPressGesture press;
    EXPECT_FALSE(press.Move({500, 500}, 4)) << "no press, no drag";
    press.Press({10, 10});
    ASSERT_TRUE(press.Move({20, 10}, 4));
    EXPECT_TRUE(press.Move({10, 10}, 4)) << "moving back keeps the drag";
    press.End();
    EXPECT_FALSE(press.Pressed());
    EXPECT_FALSE(press.Dragging());
    EXPECT_FALSE(press.Click());
}

}  // namespace
