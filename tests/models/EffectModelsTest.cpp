// Shots reach the hit they belong to, one-off effects clear themselves away, doors swing.
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "presentation/BeamStretch.h"
#include "models/BoardModels.h"
#include "presentation/DoorPose.h"
#include "models/EffectModels.h"

#include <gtest/gtest.h>

#include <functional>

namespace td {
namespace {

// Builds shots, effects and a door into one World, steps it at 60 frames a second and reads the
// outcome from their components. Ref<GameObject> is the probe for lifetime: it turns false once
// its object is gone, where a raw pointer would dangle. All objects of a test share the same
// World, so earlier ones may still be around, and the tests that measure a reach keep their shots
// apart in space.
class EffectModelsTest : public ::testing::Test {
protected:
    World world;
    // The number of steps is cut to a whole one: Run(0.1f) takes 6 steps and Run(2.5f) takes 150.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60.0f);
    }
    // Turns the object at one point to face another. The two must differ, or there is no direction
    // to look along.
    static void Place(GameObject* obj, Vector3 at, Vector3 toward) {
        obj->transform()->SetPosition(at);
        obj->transform()->SetRotation(Quat::LookRotation(toward - at));
    }
};

TEST_F(EffectModelsTest, OneOffEffectsRemoveThemselves) {
    using Maker = std::function<GameObject*(World&)>;
    const std::pair<const char*, Maker> makers[] = {
        {"tracer", [](World& w) { return EffectModels::BuildTracer(w, nullptr); }},
        {"tracer hit", [](World& w) { return EffectModels::BuildTracerHit(w, nullptr); }},
        {"lightning", [](World& w) { return EffectModels::BuildLightning(w, nullptr); }},
        {"lightning hit", [](World& w) { return EffectModels::BuildLightningHit(w, nullptr); }},
        {"plasma", [](World& w) { return EffectModels::BuildPlasmaBeam(w, nullptr); }},
        {"fire", [](World& w) { return EffectModels::BuildFireCone(w, nullptr); }},
        {"light blast", [](World& w) { return EffectModels::BuildExplosion(w, nullptr, ExplosionWeight::Light); }},
        {"heavy blast", [](World& w) { return EffectModels::BuildExplosion(w, nullptr, ExplosionWeight::Heavy); }},
        {"gas", [](World& w) { return EffectModels::BuildGasCloud(w, nullptr); }},
        {"dust", [](World& w) { return EffectModels::BuildDust(w, nullptr); }},
        {"level up", [](World& w) { return EffectModels::BuildLevelUp(w, nullptr); }},
    };
    // Each effect has to outlast the first 0.1 seconds and be gone by 2.6, so a new effect with a
    // longer life would need a longer second run.
    for (const auto& [name, make] : makers) {
        Ref<GameObject> effect = make(world);
        ASSERT_TRUE(effect) << name;
        Run(0.1f);
        EXPECT_TRUE(effect) << name << " vanished before it was seen";
        Run(2.5f);
        EXPECT_FALSE(effect) << name << " was left behind";
    }
}

TEST_F(EffectModelsTest, ProjectilesStayUntilTheirFlightEnds) {
    // All four are built before the loop starts and age together. The last one has therefore been
    // through 4 runs of 3 seconds, 12 in all, when it is checked.
    for (GameObject* p : {EffectModels::BuildBolt(world, nullptr), EffectModels::BuildShell(world, nullptr),
                          EffectModels::BuildGasBomb(world, nullptr), EffectModels::BuildRocket(world, nullptr)}) {
        Ref<GameObject> ref = p;
        Run(3.0f);
        EXPECT_TRUE(ref) << p->name;
    }
}

TEST_F(EffectModelsTest, ShotsReachTheHitCreatedWithThem) {
    struct Case {
        const char* name;
        std::function<GameObject*(World&)> shot, hit;
        Vector3 from, to;
    };
    // Expected reaches: the tracer spans (2.5, 0, 1), about 2.69, and the lightning (0, -0.5,
    // 1.8), about 1.87, so the second also covers a shot that slopes down. They lie 10 apart in x,
    // which keeps one shot off the other's hit.
    const Case cases[] = {
        {"tracer", [](World& w) { return EffectModels::BuildTracer(w, nullptr); },
         [](World& w) { return EffectModels::BuildTracerHit(w, nullptr); }, {0, 0.3f, 0}, {2.5f, 0.3f, 1}},
        {"lightning", [](World& w) { return EffectModels::BuildLightning(w, nullptr); },
         [](World& w) { return EffectModels::BuildLightningHit(w, nullptr); }, {10, 0.8f, 0}, {10, 0.3f, 1.8f}},
    };
    for (const Case& c : cases) {
        GameObject* shot = c.shot(world);
        Place(shot, c.from, c.to);
        // Made after the shot but before the step, so the shot can only pick up its hit when the
        // World runs, not while it is being built.
        GameObject* hit = c.hit(world);
        hit->transform()->SetPosition(c.to);
        world.Step(1.0f / 60.0f);
        EXPECT_NEAR(shot->GetComponent<BeamStretch>()->reach(), Vec3::Distance(c.from, c.to), 1e-3f) << c.name;
        Run(1.0f);
    }
    // With no hit in front of it, a beam keeps the length it was made with.
    GameObject* beam = EffectModels::BuildPlasmaBeam(world, nullptr, 3.5f);
    // Placed at x = 20, well away from the hits above. It is aimed at a point 5 away yet must stay
    // at 3.5, so the aim alone does not set the length.
    Place(beam, {20, 0.3f, 0}, {20, 0.3f, 5});
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(beam->GetComponent<BeamStretch>()->reach(), 3.5f);
}

TEST_F(EffectModelsTest, DustHasItsParticlesOnItself) {
    GameObject* dust = EffectModels::BuildDust(world, nullptr);
    // Read without a step, so the particle system has to be there as soon as BuildDust returns.
    EXPECT_NE(dust->GetComponent<ParticleSystem>(), nullptr);
}

TEST_F(EffectModelsTest, DoorsSwingOpenAndShutWithTheirAnimator) {
    GameObject* board = world.CreateObject("board");
    GameObject* door = BoardModels::BuildDoor(world, board->transform(), "door1", {0, 7}, +1);
    auto* pose = door->GetComponent<DoorPose>();
    auto* animator = door->GetComponent<Animator>();
    // An ASSERT, because everything below goes through these pointers.
    ASSERT_TRUE(pose && animator && pose->left_leaf && pose->right_leaf);
    Run(0.5f);
    EXPECT_FLOAT_EQ(pose->amount, 0.0f) << "starts shut";
    // The test only sets the flag; the animator has to carry amount from 0 to 1 within the 60
    // steps that follow.
    animator->SetBool("open", true);
    Run(1.0f);
    EXPECT_FLOAT_EQ(pose->amount, 1.0f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    // Both leaves swing into the board (+x for the left-hand door).
    for (const Ref<GameObject>& leaf : {pose->left_leaf, pose->right_leaf}) {
        Transform* planks = leaf->transform()->GetChild(0);
        // A point on the planks 0.45 along their own z and 0.3 up, taken to world space so that
        // the turn of the leaf shows in it.
        Vector3 tip = planks->TransformPoint({0, 0.3f, 0.45f});
        // Measured from the door's own position, so where the door stands on the board does not
        // matter. Both leaves need the same sign, so one that swung the other way would fail.
        EXPECT_GT(tip.x - door->transform()->position().x, 0.3f);
    }
    animator->SetBool("open", false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(pose->amount, 0.0f);
}

}  // namespace
}  // namespace td
