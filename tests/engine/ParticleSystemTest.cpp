// Particle systems on game time: bursts, emission rate, lifetime, gravity, stopping.
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The fixed seed makes runs repeatable. The system belongs to an object in the world, so the
// returned pointer is dead once that object is destroyed; tests that expect this hold a Ref to the
// object.
ParticleSystem* MakeSystem(World& world, Vector3 at = Vec3::zero) {
    GameObject* obj = world.CreateObject("fx");
    obj->transform()->SetPosition(at);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->random_seed = 3;
    return ps;
}

void Frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

}  // namespace

TEST(ParticleSystem, BurstFiresOnceWhenItsTimeComes) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->looping = false;
    ps->duration = 2;
    ps->rate_over_time = 0;
    ps->start_lifetime = 5;
    // Each entry is a time and a count. After 32 frames the system has stepped about 0.52 s, just
    // past the second burst. The last check falls near 1.5 s, inside both the 2 s duration and the
    // 5 s lifetime, so no death can hide a repeated burst.
    ps->bursts = {{0.0f, 20}, {0.5f, 5}};
    Frames(world, 2);  // the first frame only starts it; the second steps it
    EXPECT_EQ(ps->particleCount(), 20);
    Frames(world, 30);
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(world, 60);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST(ParticleSystem, EmissionRateCountsParticlesPerSecond) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rate_over_time = 30;
    ps->start_lifetime = 10;
    ps->duration = 0.25f;  // looping cycles do not lose or add particles
    // One starting frame and 120 steps make 2 s, or eight cycles of 0.25 s; at 30 a second that is
    // 60 particles, and none reaches its 10 s lifetime.
    Frames(world, 1 + 120);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST(ParticleSystem, ParticlesDieAfterTheirLifetimeAndFallWithGravity) {
    World world;
    ParticleSystem* ps = MakeSystem(world, {0, 5, 0});
    ps->looping = false;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 10}};
    ps->start_lifetime = {0.5f, 1.0f};
    ps->start_speed = 0;
    ps->gravity_modifier = 1;
    Frames(world, 2);
    ASSERT_EQ(ps->particleCount(), 10);
    // The particles are now about 0.35 s old, below the shortest lifetime of 0.5 s, so all ten
    // still fly. With no start speed, their downward velocity comes from gravity alone.
    Frames(world, 20);
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.velocity.y, -2.5f);
        EXPECT_LT(ps->WorldPosition(p).y, 5.0f);
    }
    // 66 steps make 1.1 s, past the longest lifetime of 1 s.
    Frames(world, 45);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, ColourAndSizeChangeOverTheLifetime) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->start_color = ps->start_color_max = Color(1, 0.5f, 0, 1);
    ps->color_over_lifetime = {Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    ps->start_size = 2;
    ps->size_over_lifetime_end = 0.25f;
    Particle p;
    p.color = Color(1, 0.5f, 0, 1);
    p.size = 2;
    p.lifetime = 2;
    // Half the lifetime: alpha is midway from 1 to 0, green stays 0.5 * 1, and the size factor is
    // midway from 1 to 0.25, so the size is 2 * 0.625 = 1.25.
    p.age = 1;
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->CurrentSize(p), 1.25f, 1e-5f);
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesWhatFlies) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rate_over_time = 60;
    ps->start_lifetime = 10;
    Frames(world, 31);
    int n = ps->particleCount();
    ASSERT_GT(n, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(world, 30);
    // Half a second adds no particle and brings none near 10 s of age. The system stays alive
    // while particles remain, though it no longer plays.
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(world, 30);
    EXPECT_GT(ps->particleCount(), 20);
}

TEST(ParticleSystem, StopActionDestroysTheObjectWhenTheLastParticleDies) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 5}};
    ps->start_lifetime = 0.5f;
    ps->stop_action = ParticleStopAction::Destroy;
    Ref<GameObject> obj = ps->gameObject();
    // At a third of a second the 0.1 s cycle is over but the particles still live, so the object
    // must stay. Twenty more frames take them past 0.5 s.
    Frames(world, 20);
    EXPECT_TRUE(obj.Valid());
    Frames(world, 20);
    EXPECT_FALSE(obj);
}

// Nothing draws a headless world, so its particles stand still; a system that ends by
// destroying its object still runs there, or the object would outlive its effect.
TEST(ParticleSystem, AnUndrawnWorldMovesOnlySystemsThatEndTheirObject) {
    World world;
    ParticleSystem* shown = MakeSystem(world);
    shown->rate_over_time = 60;
    ParticleSystem* ending = MakeSystem(world);
    ending->looping = false;
    ending->duration = 0.1f;
    ending->rate_over_time = 0;
    ending->bursts = {{0.0f, 5}};
    ending->start_lifetime = 0.5f;
    ending->stop_action = ParticleStopAction::Destroy;
    Ref<GameObject> ending_obj = ending->gameObject();
    world.SetDrawn(false);
    // 40 frames are about 0.67 s, enough for the ending system's particles to live out their 0.5
    // s.
    Frames(world, 40);
    EXPECT_EQ(shown->particleCount(), 0);
    EXPECT_FALSE(ending_obj);
    world.SetDrawn(true);
    Frames(world, 10);
    EXPECT_GT(shown->particleCount(), 0);
}

TEST(ParticleSystem, PausedGameTimeHoldsParticles) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rate_over_time = 60;
    Frames(world, 11);
    int n = ps->particleCount();
    std::vector<Vector3> before;
    for (const Particle& p : ps->particles()) before.push_back(p.position);
    Time::SetTimeScale(0);
    Frames(world, 30);
    // Must hold before the loop, which indexes by the old count. Positions are compared exactly,
    // since no game time passes at scale 0.
    ASSERT_EQ(ps->particleCount(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(ps->particles()[size_t(i)].position, before[size_t(i)]);
}

TEST(ParticleSystem, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    std::vector<Vector3> runs[2];
    uint64_t gameRandom[2];
    for (auto& run : runs) {
        World world;
        world.random.Seed(11);
        ParticleSystem* ps = MakeSystem(world);
        ps->shape = ParticleShape::Cone;
        ps->rate_over_time = 100;
        Frames(world, 20);
        for (const Particle& p : ps->particles()) run.push_back(p.position);
        // The pointer difference is the run's index, 0 or 1. If particles drew from the world's
        // generator, this draw would differ from the first one of a fresh generator with seed 11.
        gameRandom[&run - runs] = world.random.NextU64();
    }
    EXPECT_EQ(runs[0], runs[1]);
    RandomGenerator fresh(11);
    EXPECT_EQ(gameRandom[0], fresh.NextU64());
}

TEST(ParticleSystem, ConeEmitsAlongTheObjectsForwardAxis) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->transform()->SetRotation(Quat::LookRotation(Vec3::right));
    ps->shape = ParticleShape::Cone;
    ps->shape_angle = 20;
    ps->rate_over_time = 200;
    Frames(world, 10);
    // Keeps the loop below from passing on an empty list.
    ASSERT_GT(ps->particleCount(), 10);
    for (const Particle& p : ps->particles()) EXPECT_LT(Vec3::Angle(p.velocity, Vec3::right), 20.5f);
}
