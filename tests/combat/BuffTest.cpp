// The status effects on a bare character: when each one acts and when it goes, what it does to
// the current stats, and how effects of one frame combine.
#include "characters/ChrBase.h"
#include "combat/ArmourPiercingDamage.h"
#include "combat/BuffBleeding.h"
#include "combat/BuffLowerArmor.h"
#include "combat/BuffLowerMoveSpeed.h"
#include "combat/FireBurn.h"
#include "combat/LowAttackSpeedBuff.h"
#include "combat/PoisonBuff.h"
#include "combat/RaiseAttackRange.h"
#include "combat/RaiseAttackSpeedBuff.h"
#include "combat/Vertigo.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace td {
namespace {

class BuffTest : public ::testing::Test {
protected:
    World world;
    ChrBase* chr = world.CreateObject("chr")->AddComponent<ChrBase>();

    void SetUp() override {
        chr->base_hp = 1000;
        chr->base_armor = 10;
        chr->base_attack_interval = 2;
        chr->base_attack_range = 3;
        chr->base_move_speed = 1.6f;
        chr->SetLevel(1);
    }
    template <class T, class... Args>
    T* Give(float time, Args... args) {
        auto b = std::make_unique<T>(nullptr, args..., 1);
        b->time = time;
        T* raw = b.get();
        chr->Damage(std::move(b));
        return raw;
    }
    // Held without the uniqueness rule, to see how effects of one kind combine.
    template <class T, class... Args>
    void Hold(float time, Args... args) {
        auto b = std::make_unique<T>(nullptr, args..., 1);
        b->time = time;
        chr->buffs.push_back(std::move(b));
    }
    void Frame(float dt) { world.Step(dt); }
};

// Frames of 0.25 s: in which frames the effect acted on the hit points, and the first frame
// in which it was no longer held.
struct TickCase {
    const char* name;
    float time;
    bool poison;
    std::vector<int> ticks;
    int gone;
};

TEST_F(BuffTest, DamageOverTimeTicksOnlyAfterAFullPeriod) {
    const TickCase cases[] = {
        {"burn 2 s", 2, false, {3, 5, 7}, 9},
        {"poison 3 s", 3, true, {5, 9}, 13},
    };
    for (const TickCase& c : cases) {
        chr->base_armor = 0;
        chr->SetLevel(1);
        if (c.poison)
            Give<PoisonBuff>(c.time, 10.0f);
        else
            Give<FireBurn>(c.time, 10.0f);
        std::vector<int> ticks;
        int gone = 0;
        for (int frame = 1; frame <= 16; ++frame) {
            const float before = chr->hp;
            Frame(0.25f);
            // Damage gathered in a frame falls at the end of the same update.
            if (chr->hp < before) ticks.push_back(frame);
            if (!gone && chr->buffs.empty()) gone = frame;
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(gone, c.gone) << c.name;
    }
}

TEST_F(BuffTest, ArmourPiercingHitsOnceAtOnceIgnoringPartOfTheLevelArmour) {
    Give<ArmourPiercingDamage>(1, 20.0f, 0.3f);
    Frame(0.1f);
    // a = 10 - 10 x 0.3 = 7: 20 - 20 x 7 / 17, straight off the hit points.
    EXPECT_NEAR(chr->level_hp - chr->hp, 20 - 20 * 7.0f / 17.0f, 1e-3f);
    EXPECT_FLOAT_EQ(chr->frame_damage, 0);
    const float after = chr->hp;
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(chr->hp, after);
    EXPECT_TRUE(chr->buffs.empty());
}

TEST_F(BuffTest, StatEffectsAssignOrAddWithinAFrame) {
    struct Case {
        const char* name;
        std::function<void()> give;
        float ChrBase::*stat;
        float expected;
    };
    const Case cases[] = {
        {"slow below zero is raised to 0",
         [&] { chr->base_move_speed = 0.5f, chr->SetLevel(1), Give<BuffLowerMoveSpeed>(3, 0.6f); }, &ChrBase::move_speed, 0},
        {"slow is an absolute cut", [&] { Give<BuffLowerMoveSpeed>(3, 0.3f); }, &ChrBase::move_speed, 1.3f},
        {"stun", [&] { Give<Vertigo>(3); }, &ChrBase::move_speed, 0},
        {"two range bonuses add up",
         [&] { Hold<RaiseAttackRange>(2, 1.0f), Hold<RaiseAttackRange>(2, 1.0f); }, &ChrBase::attack_range, 5.5f},
        {"the later speed bonus wins",
         [&] { Hold<RaiseAttackSpeedBuff>(2, 0.2f), Hold<RaiseAttackSpeedBuff>(2, 0.5f); }, &ChrBase::attack_interval, 1},
        {"slower attacks", [&] { Give<LowAttackSpeedBuff>(2, 0.25f); }, &ChrBase::attack_interval, 2.5f},
        {"armour breaks add up", [&] {
             auto* a = Give<BuffLowerArmor>(2), *b = Give<BuffLowerArmor>(2);
             a->lower_armor_num = 3, b->lower_armor_num = 4;
         }, &ChrBase::armor, 3},
    };
    for (const Case& c : cases) {
        chr->buffs.clear();
        chr->base_move_speed = 1.6f;
        chr->SetLevel(1);
        c.give();
        Frame(0.1f);
        EXPECT_FLOAT_EQ(chr->*c.stat, c.expected) << c.name;
    }
}

TEST_F(BuffTest, EveryEffectActsInTheFrameItRunsOutAndIsGoneTheNext) {
    Give<RaiseAttackRange>(0.25f, 1.0f);
    Frame(0.25f);  // time reaches 0 in this update: it still acts
    EXPECT_FLOAT_EQ(chr->attack_range, 4.5f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(chr->attack_range, 3.5f);
    EXPECT_TRUE(chr->buffs.empty());
}

TEST_F(BuffTest, BleedingHitsOnRealTimeAndNeverRunsOut) {
    chr->base_armor = 0;
    chr->SetLevel(1);
    auto* bleed = Give<BuffBleeding>(0.1f);
    bleed->damage = 2;
    world.time.scale = 0;  // paused game: bleeding goes on by the real clock
    for (int i = 0; i < 35; ++i) Frame(0.1f);
    EXPECT_EQ(chr->buffs.size(), 1u);
    // Hits at real time 0, 1, 2 and 3 (the first as soon as it is held).
    EXPECT_FLOAT_EQ(chr->level_hp - chr->hp, 2 * 4);
}

}  // namespace
}  // namespace td
