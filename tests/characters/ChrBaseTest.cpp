// The character stat block: growth by level and monster class, the once-per-frame update
// (damage through armour, regeneration, effects), and the uniqueness rule of unique effects.
#include "characters/ChrBase.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <optional>

namespace td {
namespace {

// An effect that records its calls and can hand its character a speed.
class ProbeBuff : public BuffBase {
public:
    // The counters live in the test, because the character owns the effect and drops it once it
    // has run out, before the counts are read.
    int* updates;
    int* destroys;
    std::optional<float> speed;
    ProbeBuff(BuffType type, int level, bool only, int* u, int* d, std::optional<float> speed_ = std::nullopt)
        : BuffBase(nullptr, level), updates(u), destroys(d), speed(speed_) {
        buffType = type;
        is_only = only;
    }
    // The copy constructor copies the pointers too, so a clone counts into the same two counters
    // as its source.
    std::unique_ptr<BuffBase> Clone() const override { return std::make_unique<ProbeBuff>(*this); }
    void Update(ChrBase* c, float dt) override {
        BuffBase::Update(c, dt);
        ++*updates;
        // A negative speed is written as it is, so any correction has to come from the character;
        // without a speed the character's own is left alone.
        if (speed) c->move_speed = *speed;
    }
    void Destroy(ChrBase*) override { ++*destroys; }
};

class ChrBaseTest : public ::testing::Test {
protected:
    World world;
    ChrBase* chr = world.CreateObject("chr")->AddComponent<ChrBase>();

    void SetStats() {
        chr->base_hp = 20, chr->hp_grow_up_ratio = 55;
        chr->base_recovery_ratio = 1, chr->recovery_ratio_grow_up_ratio = 2;
        chr->base_attack = 10, chr->attack_grow_up_ratio = 3;
        chr->base_attack_interval = 2, chr->attack_interval_grow_up_ratio = 0.1f;
        chr->base_armor = 5, chr->armor_grow_up_ratio = 2;
        chr->base_attack_range = 3, chr->attack_range_grow_up_ratio = 0.2f;
        chr->base_move_speed = 1.6f, chr->move_speed_grow_up_ratio = 0.01f;
    }
    std::unique_ptr<ProbeBuff> Buff(BuffType type, int level, bool only) {
        auto b = std::make_unique<ProbeBuff>(type, level, only, &updates, &destroys);
        b->time = 5;
        return b;
    }
    int updates = 0, destroys = 0;
};

TEST_F(ChrBaseTest, GrowthByLevelAndMonsterClass) {
    struct Case {
        MonsterType type;
        int level;
        float hp, regen, attack, armor, interval, range, speed;
    };
    // A stat is its base plus growth times (level - 1); the attack interval shrinks instead, 2 - 2
    // * 0.1 = 1.8 at level 3. Elites grow hit points, regeneration and armour one and a half times
    // as fast: 20 + 3 * 55 = 185 at level 3. A boss grows hit points and regeneration five times
    // as fast but armour at the plain rate: level 5 gives 20 + 20 * 55 = 1120 and 5 + 4 * 2 = 13.
    const Case cases[] = {
        {MonsterType::Normal, 1, 20, 1, 10, 5, 2, 3, 1.6f},
        {MonsterType::Normal, 3, 130, 5, 16, 9, 1.8f, 3.4f, 1.62f},
        {MonsterType::Elites, 3, 185, 7, 16, 11, 1.8f, 3.4f, 1.62f},
        {MonsterType::Boss, 5, 1120, 41, 22, 13, 1.6f, 3.8f, 1.64f},
        {MonsterType::Boss, 11, 2770, 101, 40, 25, 1.0f, 5.0f, 1.7f},
        {MonsterType::Animal, 3, 130, 5, 16, 9, 1.8f, 3.4f, 1.62f},
    };
    SetStats();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " level " << c.level);
        chr->monster_type = c.type;
        // The class must be set before this call, which works the stats out from it. One character
        // runs through all the cases, so each call has to start from the bases again and refill
        // hp.
        chr->SetLevel(c.level);
        EXPECT_EQ(chr->level, c.level);
        EXPECT_FLOAT_EQ(chr->level_hp, c.hp);
        EXPECT_FLOAT_EQ(chr->hp, c.hp);
        EXPECT_FLOAT_EQ(chr->level_recovery_ratio, c.regen);
        EXPECT_FLOAT_EQ(chr->level_attack, c.attack);
        EXPECT_FLOAT_EQ(chr->level_armor, c.armor);
        EXPECT_NEAR(chr->level_attack_interval, c.interval, 1e-5);
        EXPECT_NEAR(chr->level_attack_range, c.range, 1e-5);
        EXPECT_NEAR(chr->level_move_speed, c.speed, 1e-5);
    }
}

// A hit of 20 against armour 10 adds 10 to frame_damage, so two make 20, exactly the hit points
// held. hp changes only in the update, which then empties frame_damage.
TEST_F(ChrBaseTest, DamageGatheredInAFrameFallsAtTheNextUpdate) {
    SetStats();
    chr->base_recovery_ratio = 0, chr->recovery_ratio_grow_up_ratio = 0;
    chr->base_armor = 10, chr->armor_grow_up_ratio = 0;
    chr->SetLevel(1);
    world.Step(0.1f);  // first update sets the current armour
    chr->Damage(20.0f);
    chr->Damage(20.0f);
    EXPECT_FLOAT_EQ(chr->frame_damage, 20);
    EXPECT_FLOAT_EQ(chr->hp, 20);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(chr->hp, 0);
    EXPECT_FLOAT_EQ(chr->frame_damage, 0);
    EXPECT_FLOAT_EQ(chr->attack_range, 3.5f);  // the level range plus half a cell, every frame
}

TEST_F(ChrBaseTest, RegenerationTicksOncePerSecondAndIsNotCapped) {
    world.time.maximum_delta = 1;  // frames of 0.4 s
    chr->base_hp = 10, chr->base_recovery_ratio = 2;
    chr->SetLevel(1);
    // The timer runs 1 -> 0.6 -> 0.2 -> -0.2 (a tick, then 0.8) -> 0.4.
    for (float want : {10.0f, 10.0f, 12.0f, 12.0f}) {
        world.Step(0.4f);
        EXPECT_FLOAT_EQ(chr->hp, want);
    }
    EXPECT_GT(chr->hp, chr->level_hp);
}

TEST_F(ChrBaseTest, ExpiredEffectIsDestroyedAtTheNextUpdateNotUpdated) {
    chr->SetLevel(1);
    auto b = Buff(BuffType::Poisoning, 1, false);
    b->time = 0.15f;
    chr->Damage(std::move(b));
    world.Step(0.1f);  // time 0.15 -> 0.05
    world.Step(0.1f);  // 0.05 -> -0.05: still updated in the frame it runs out
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(destroys, 0);
    // This update finds the time already below zero, so it calls Destroy and drops the effect
    // without a third Update.
    world.Step(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(destroys, 1);
    EXPECT_TRUE(chr->buffs.empty());
}

TEST_F(ChrBaseTest, NegativeSpeedFromEffectsBecomesZero) {
    chr->base_move_speed = 0.5f;
    chr->SetLevel(1);
    // The probe overwrites the base speed of 0.5 with -0.1 during the update, so the zero has to
    // be applied after the effects have run.
    auto b = std::make_unique<ProbeBuff>(BuffType::LowerMoveSpeed, 1, true, &updates, &destroys, -0.1f);
    b->time = 5;
    chr->Damage(std::move(b));
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(chr->move_speed, 0);
}

// A unique effect goes into an empty list. Otherwise it needs one of its own type at its level or
// lower and replaces the first such; with none it is dropped. A new level 20 against 30, 10 and 5
// removes the 10, leaves the 5, and the count stays 3.
TEST_F(ChrBaseTest, UniqueEffects) {
    struct Held {
        BuffType type;
        int level;
    };
    struct Case {
        const char* what;
        std::vector<Held> held;
        int new_level;
        bool kept;       // the new effect is in the list afterwards
        size_t count;    // effects held afterwards
    };
    const BuffType slow = BuffType::LowerMoveSpeed, bleed = BuffType::Bleeding;
    const Case cases[] = {
        {"reaches a character without effects", {}, 20, true, 1},
        {"replaces a weaker one of its type", {{slow, 10}}, 20, true, 1},
        {"replaces an equal one of its type", {{slow, 20}}, 20, true, 1},
        {"is dropped by a stronger one of its type", {{slow, 30}}, 20, false, 1},
        {"is dropped when only other types are held", {{bleed, 1}}, 20, false, 1},
        {"replaces the first weaker one only", {{slow, 30}, {slow, 10}, {slow, 5}}, 20, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chr->buffs.clear();
        for (const Held& h : c.held) {
            auto b = Buff(h.type, h.level, false);  // held ones go in as they are
            // Pushed straight into the list, past the uniqueness rule in Damage, so that several
            // of one type can be held.
            chr->buffs.push_back(std::move(b));
        }
        auto fresh = Buff(slow, c.new_level, true);
        // Ownership moves away in the Damage call and a dropped effect may be freed there, so raw
        // is only compared, never read.
        BuffBase* raw = fresh.get();
        chr->Damage(std::move(fresh));
        bool found = false;
        for (auto& b : chr->buffs) found = found || b.get() == raw;
        EXPECT_EQ(found, c.kept);
        EXPECT_EQ(chr->buffs.size(), c.count);
        if (c.kept) {
            // The new effect joins at the end, not in the slot of the one it replaced.
            EXPECT_EQ(chr->buffs.back().get(), raw);
        }
    }
    // Effects that are not unique always go in.
    chr->buffs.clear();
    chr->Damage(Buff(bleed, 1, false));
    chr->Damage(Buff(bleed, 1, false));
    EXPECT_EQ(chr->buffs.size(), 2u);
}

TEST_F(ChrBaseTest, CopyOfACharacterCopiesItsEffects) {
    chr->Damage(Buff(BuffType::Bleeding, 3, false));
    // No step is needed first, as Damage puts the effect into the list at once. The copy must hold
    // an effect object of its own, with the level carried over.
    GameObject* copy = world.Instantiate(chr->gameObject(), nullptr);
    ChrBase* other = copy->GetComponent<ChrBase>();
    ASSERT_EQ(other->buffs.size(), 1u);
    EXPECT_NE(other->buffs[0].get(), chr->buffs[0].get());
    EXPECT_EQ(other->buffs[0]->buffLevel, 3);
}

}  // namespace
}  // namespace td
