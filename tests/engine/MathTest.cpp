// The world's conventions: left-handed, Y up, Z forward, degrees, Z-X-Y Euler order.
#include "engine/Math.h"

#include <gtest/gtest.h>

using namespace td;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}
}  // namespace

TEST(Math, TurnsFollowTheLeftHandedConventions) {
    ExpectNear(Quat::AngleAxis(90, Vec3::up) * Vec3::forward, Vec3::right);      // clockwise from above
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);               // pitch down
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Z first, then X, then Y.
    Quaternion e = Quat::Euler(30, 60, 10);
    Quaternion manual = Quat::AngleAxis(60, Vec3::up) * Quat::AngleAxis(30, Vec3::right) * Quat::AngleAxis(10, Vec3::forward);
    EXPECT_NEAR(Quat::Angle(e, manual), 0, 1e-3);
}

TEST(Math, EulerRoundTrips) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
    for (Vector3 c : cases) {
        Vector3 back = Quat::ToEuler(Quat::Euler(c));
        EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(c)), 0, 1e-2) << c.x << "," << c.y << "," << c.z;
        ExpectNear(back, c, 1e-2f);
    }
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0.3f, -0.5f, 2}, {0, 1, 0}};
    for (Vector3 d : dirs) ExpectNear(Quat::LookRotation(d) * Vec3::forward, Vec3::Normalize(d));
    EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::Identity());
    // Up stays as near world up as it can.
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::up, Vec3::up);
    EXPECT_NEAR(Quat::ToEuler(Quat::LookRotation({1, 0, 0})).y, 90, 1e-3);
}

TEST(Math, AnglesAndInterpolation) {
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
    EXPECT_EQ(Vec3::Angle({0, 0, 0}, {0, 0, 1}), 0);
    Quaternion a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 350, 0);
    EXPECT_NEAR(Quat::Angle(a, b), 20, 1e-3);
    EXPECT_NEAR(Quat::Angle(a, -a), 0, 1e-3);  // q and -q are the same turn
    // Lerp goes the shorter way round and clamps t.
    EXPECT_NEAR(Quat::ToEuler(Quat::Lerp(a, b, 0.5f)).y, 0, 1e-3);
    EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, 2.0f), b), 0, 1e-3);
    // Slerp of vectors interpolates length too.
    Vector3 v = Vec3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(Vec3::Magnitude(v), 3, 1e-4);
    EXPECT_NEAR(Vec3::Angle(v, {1, 0, 1}), 0, 1e-2);
}

TEST(Math, RayMeetsTheFloor) {
    Plane floor(Vec3::up, Vec3::zero);
    Ray r{{0, 10, -10}, Vec3::Normalize({0, -1, 1})};
    float d = 0;
    ASSERT_TRUE(floor.Raycast(r, d));
    ExpectNear(r.GetPoint(d), {0, 0, 0});
    EXPECT_FALSE(floor.Raycast(Ray{{0, 1, 0}, {0, 1, 0}}, d));
}
