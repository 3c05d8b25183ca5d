// The physics body: force modes, gravity, drag and spin, integrated in fixed steps.
#include "engine/Rigidbody.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

struct RigidbodyTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("thrown");
    Rigidbody* body = obj->AddComponent<Rigidbody>();
    const float dt = Time::fixedDeltaTime();

    // One frame as long as one fixed step, so each frame integrates exactly once.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float at_once;     // vertical velocity right after AddForce
        float after_step;  // after the next fixed step
    } cases[] = {
        {ForceMode::Force, 0, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 0, 10.0f * 0.02f},
        {ForceMode::Impulse, 5, 5},
        {ForceMode::VelocityChange, 10, 10},
    };
    body->mass = 2;
    body->use_gravity = false;
    Steps(1);  // Start
    for (auto& c : cases) {
        body->velocity = Vector3(0);
        body->AddForce(Vector3(0, 10, 0), c.mode);
        EXPECT_FLOAT_EQ(body->velocity.y, c.at_once) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_FLOAT_EQ(body->velocity.y, c.after_step) << static_cast<int>(c.mode);
        Steps(1);  // a force lasts one step only
        EXPECT_FLOAT_EQ(body->velocity.y, c.after_step) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, FreeFallIsSemiImplicitEuler) {
    const int n = 50;
    Steps(n);
    // v_k = -g k dt; y_n = sum of v_k dt = -g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->velocity.y, -9.81f * n * dt, 1e-4f);
    EXPECT_NEAR(obj->transform()->position().y, -9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(obj->transform()->position().x, 0.0f);
}

TEST_F(RigidbodyTest, TossedModelRisesThenFalls) {
    // A model of mass 10 pushed once with 4000 up and 1000 sideways.
    body->mass = 10;
    body->AddForce(Vector3(0, 4000, 0));
    body->AddForce(Vector3(1000, 0, 0));
    Steps(1);
    EXPECT_NEAR(body->velocity.y, 8.0f - 9.81f * dt, 1e-4f);
    EXPECT_NEAR(body->velocity.x, 2.0f, 1e-5f);
    float peak = 0, y = 0;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        y = obj->transform()->position().y;
        peak = std::max(peak, y);
    }
    EXPECT_NEAR(peak, 8.0f * 8.0f / (2 * 9.81f), 0.15f);  // v^2 / 2g, less a step's worth
    EXPECT_LT(y, 0.0f);                                    // no ground: it falls on through
    EXPECT_NEAR(obj->transform()->position().x, 2.0f * dt * 251, 1e-2f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndGravity) {
    body->is_kinematic = true;
    body->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    body->AddTorque(Vector3(0, 100, 0));
    Steps(30);
    EXPECT_EQ(body->velocity, Vector3(0));
    EXPECT_EQ(obj->transform()->position(), Vector3(0));
    EXPECT_EQ(Quat::Angle(obj->transform()->rotation(), Quat::Identity()), 0.0f);
}

TEST_F(RigidbodyTest, DragSlowsMotion) {
    body->use_gravity = false;
    body->drag = 1;
    body->AddForce(Vector3(0, 0, 4), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->velocity.z, 4.0f / (1 + dt), 1e-5f);
    Steps(200);
    EXPECT_LT(body->velocity.z, 4.0f * 0.05f);
}

TEST_F(RigidbodyTest, TorqueSpinsTheEnginesWayAndIsCapped) {
    body->use_gravity = false;
    body->angular_drag = 0;
    body->inertia = 2;
    body->AddTorque(Vector3(0, 3, 0), ForceMode::Impulse);  // 1.5 rad/s about +Y
    EXPECT_FLOAT_EQ(body->angular_velocity.y, 1.5f);
    Steps(1);
    // A positive turn about Y takes forward (+Z) toward +X.
    Vector3 f = obj->transform()->forward();
    EXPECT_GT(f.x, 0.0f);
    EXPECT_NEAR(Vec3::Angle(f, Vec3::forward), 1.5f * dt * Mathf::Rad2Deg, 1e-2f);
    // Spin is limited to max_angular_velocity.
    body->AddTorque(Vector3(100, 0, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(Vec3::Magnitude(body->angular_velocity), body->max_angular_velocity, 1e-4f);
    // Without a set inertia, that of a unit cube: mass / 6.
    body->inertia = 0;
    body->mass = 3;
    body->angular_velocity = Vector3(0);
    body->AddTorque(Vector3(0, 0, 1), ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body->angular_velocity.z, 2.0f);
}
