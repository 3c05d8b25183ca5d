#include "engine/Math.h"

#include <gtest/gtest.h>

using namespace td;

TEST(Math, PositiveTurnAboutYTakesForwardTowardRight) {
    Vector3 v = Quat::AngleAxis(90, Vec3::up) * Vec3::forward;
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
}
