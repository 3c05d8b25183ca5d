// Two fingers make a pinch: each move reports the new distance between them over the old one;
// one finger, three fingers, or fingers on one spot report nothing.
#include "platform/PinchTracker.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(PinchTracker, TwoFingersReportTheirSpreadOneOrThreeDoNot) {
    PinchTracker pinch;
    pinch.Down(7, Vector2(100, 100));
    EXPECT_EQ(pinch.Move(7, Vector2(120, 100)), 1);  // one finger drags
    pinch.Down(9, Vector2(220, 100));                 // 100 apart
    EXPECT_FLOAT_EQ(pinch.Move(9, Vector2(320, 100)), 2);
    EXPECT_FLOAT_EQ(pinch.Move(7, Vector2(220, 100)), 0.5f);
    EXPECT_EQ(pinch.Move(42, Vector2(0, 0)), 1);      // a finger never pressed
    pinch.Down(11, Vector2(500, 500));
    EXPECT_EQ(pinch.Move(9, Vector2(400, 100)), 1);   // three fingers are no pinch
    pinch.Up(11);
    EXPECT_FLOAT_EQ(pinch.Move(9, Vector2(420, 100)), 200.0f / 180.0f);  // the move with three down still counted
    pinch.Move(7, Vector2(421, 100));                 // together on one spot
    EXPECT_EQ(pinch.Move(9, Vector2(425, 100)), 1);
    pinch.Clear();
    EXPECT_EQ(pinch.Move(9, Vector2(0, 0)), 1);
}

}  // namespace
}  // namespace td
