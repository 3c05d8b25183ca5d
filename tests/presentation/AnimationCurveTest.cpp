// Key-framed curves: held outside the keys, eased between flat keys, slopes honoured.
#include "presentation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace td {
namespace {

// Checks curves built from a key list, and from keys added one at a time, against values worked
// out by hand.
TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve rise{{0, 0}, {3, 40}};
    const AnimationCurve line{{0, 0, 1, 1}, {2, 2, 1, 1}};  // slopes of 1: a straight line
    const AnimationCurve steps{{0, 1}, {1, 3}, {2, 0}};
    struct Case {
        const AnimationCurve* curve;
        float t, value;
    };
    // Between flat keys the share u of the way is eased as 3u^2 - 2u^3: on rise, t = 0.75 of 3 is
    // u = 0.25, which eases to 0.15625, and 40 times that is 6.25.
    const Case cases[] = {
        {&rise, -1, 0},     {&rise, 0, 0},      {&rise, 0.75f, 6.25f}, {&rise, 1.5f, 20},
        {&rise, 3, 40},     {&rise, 9, 40},     {&line, 0.5f, 0.5f},   {&line, 1.7f, 1.7f},
        {&steps, 1, 3},     {&steps, 0.5f, 2},  {&steps, 1.5f, 1.5f},  {&steps, 5, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-4f) << "t = " << c.t;
    EXPECT_FLOAT_EQ(rise.LastTime(), 3);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, KeysAddedOutOfOrderAreSortedByTime) {
    AnimationCurve c;
    c.AddKey({2, 10});
    c.AddKey({0, 0});
    c.AddKey({1, 4});
    ASSERT_EQ(c.keys().size(), 3u);
    // The key added last has the middle time, so it must end up at index 1.
    EXPECT_FLOAT_EQ(c.keys()[1].time, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(c.LastTime(), 2);
}

}  // namespace
}  // namespace td
