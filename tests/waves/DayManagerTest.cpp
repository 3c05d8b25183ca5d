// The scheduler on the real board: when monsters leave the entrances during a day, the boss day,
// and how a level ends.
#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "core/BoardCell.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "waves/BossNear.h"

#include <functional>

namespace td {
namespace {

// A monster as it was when it appeared (it may be long gone when the test looks).
struct Spawn {
    int64_t frame;
    MTime time;
    BoardCell cell;
    int level;
    MonsterType type;
    float level_hp, level_armor, level_move_speed, level_attack;
    Vector3 scale;
    bool hp_bar;
};

class DayManagerTest : public GameFixture {
protected:
    std::vector<Spawn> spawns;
    int64_t frame = 0;

    // Steps until `until`, keeping the house standing and noting every monster that appears.
    void Play(MTime until, const std::function<void()>& everyFrame = nullptr) {
        for (int guard = 0; guard < 2'000'000 && !(clock().GetTime() == until); ++guard) {
            const int before = board().run_stats.spawned;
            Step();
            ++frame;
            wallet().AddHeart(100);
            const auto& list = board().GetChrP2s();
            // New monsters are the last ones registered.
            for (int i = before; i < board().run_stats.spawned; ++i) {
                const ChrP2* m = list[list.size() - static_cast<size_t>(board().run_stats.spawned - i)];
                spawns.push_back({frame, clock().GetTime(), BoardCell::FromLocal(m->transform()->localPosition()),
                                  m->level, m->monster_type, m->level_hp, m->level_armor, m->level_move_speed,
                                  m->level_attack, m->transform()->localScale(),
                                  m->transform()->Find("hp_bar") != nullptr});
            }
            if (everyFrame) everyFrame();
        }
        ASSERT_EQ(clock().GetTime(), until);
    }
    std::vector<Spawn> On(int day, int fromHour, int toHour) const {
        std::vector<Spawn> out;
        for (const Spawn& s : spawns)
            if (s.time.day == day && s.time.hour >= fromHour && s.time.hour <= toHour) out.push_back(s);
        return out;
    }
};

TEST_F(DayManagerTest, ScheduleOfOrdinaryDays) {
    Boot(3);  // ten rounds, one entrance
    Play(MTime(3, 3));
    // Day 1 begins at 08:00; the first monster leaves after 10:00.
    ASSERT_FALSE(spawns.empty());
    EXPECT_EQ(spawns.front().time, MTime(1, 10));
    EXPECT_TRUE(On(1, 8, 9).empty());
    // Nothing from 23:00 to 01:59, then every 2.1 s from 02:00 to the end of 22:00.
    EXPECT_TRUE(On(1, 23, 23).empty());
    EXPECT_TRUE(On(2, 0, 1).empty());
    const auto day2 = On(2, 2, 22);
    EXPECT_NEAR(static_cast<double>(day2.size()), 42 / 2.1, 1.0);
    for (size_t i = 1; i < day2.size(); ++i) EXPECT_NEAR(day2[i].frame - day2[i - 1].frame, 2.1 * 60, 1.0);
    EXPECT_TRUE(On(2, 23, 23).empty());
    // Every monster of a round is of the round's level, all from the one entrance.
    for (const Spawn& s : On(2, 2, 22)) {
        EXPECT_EQ(s.level, 2);
        EXPECT_EQ(s.cell, (BoardCell{5, 18}));
    }
    ASSERT_FALSE(On(3, 2, 2).empty());
    for (const Spawn& s : On(3, 2, 2)) {
        EXPECT_EQ(s.level, 3);
        EXPECT_FLOAT_EQ(s.level_hp, 130);
        EXPECT_FLOAT_EQ(s.level_armor, 9);
        EXPECT_NEAR(s.level_move_speed, 1.62f, 1e-5);
        EXPECT_FLOAT_EQ(s.level_attack, 0);
    }
    EXPECT_EQ(days().round_num, 3);
}

TEST_F(DayManagerTest, TwoEntrancesSendTwinsInTheSameFrame) {
    Boot(6);  // the main entrance and door 2
    Play(MTime(1, 12));
    ASSERT_GE(spawns.size(), 4u);
    ASSERT_EQ(spawns.size() % 2, 0u);
    for (size_t i = 0; i + 1 < spawns.size(); i += 2) {
        EXPECT_EQ(spawns[i].frame, spawns[i + 1].frame);
        EXPECT_EQ(spawns[i].cell, (BoardCell{5, 18}));
        EXPECT_EQ(spawns[i + 1].cell, (BoardCell{18, 11}));
    }
}

TEST_F(DayManagerTest, BossDay) {
    Boot(3);
    Animator* warning = BossNear::Instance->animator.get();
    ASSERT_NE(warning, nullptr);
    Play(MTime(4, 22));
    EXPECT_FALSE(warning->IsInState("Show"));
    Play(MTime(4, 23));
    Step();  // the animator takes the trigger after the frame's updates
    EXPECT_TRUE(warning->IsInState("Show"));
    spawns.clear();
    Play(MTime(6, 1));
    // One boss at 01:00 at the first entrance, and nothing else all day.
    ASSERT_EQ(On(5, 0, 23).size(), 1u);
    const Spawn boss = On(5, 0, 23).front();
    EXPECT_EQ(boss.time, MTime(5, 1));
    EXPECT_EQ(boss.cell, (BoardCell{5, 18}));
    EXPECT_EQ(boss.type, MonsterType::Boss);
    EXPECT_EQ(boss.level, 5);
    EXPECT_FLOAT_EQ(boss.level_hp, 1120);
    EXPECT_FLOAT_EQ(boss.level_armor, 13);
    EXPECT_EQ(boss.scale, Vector3(1.5f));
    EXPECT_TRUE(boss.hp_bar);
    // From day 6 the cadence is 1.9 s (eight times in ten) or 1.3 s, drawn again every hour.
    int slow = 0, fast = 0;
    for (int h = 2; h < 50; ++h) {
        Play(MTime(static_cast<uint16_t>(6 + h / 24), static_cast<uint8_t>(h % 24)));
        const float cadence = days().dispatched_time_full;
        if (cadence == 1.9f) ++slow;
        else if (cadence == 1.3f) ++fast;
        else ADD_FAILURE() << "cadence " << cadence;
    }
    EXPECT_GT(slow, 2 * fast);
    EXPECT_GT(fast, 0);
    EXPECT_GT(On(6, 2, 23).size(), 20u);
}

TEST_F(DayManagerTest, LastDayIsWonAtTheFirstHourFromSixThatFindsTheBoardEmpty) {
    struct Case {
        MTime clear_from;  // from here on every monster is killed as it appears
        MTime won_at;
    } const cases[] = {{MTime(5, 1), MTime(5, 6)}, {MTime(5, 7), MTime(5, 8)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clearing from " << c.clear_from.hour << ":00");
        TearDown();
        SetUp();
        Boot(1);  // five rounds
        const int gems = wallet().GetGem();
        Play(c.clear_from);
        bool clearing = true;
        auto clear = [&] {
            if (!clearing) return;
            for (ChrP2* m : board().GetChrP2s()) m->Damage(1e9f);
        };
        while (run().Result() == "running" && clock().GetTime().hour < 12) {
            Step();
            wallet().AddHeart(100);
            clear();
        }
        EXPECT_EQ(run().Result(), "won");
        EXPECT_EQ(clock().GetTime(), c.won_at);
        EXPECT_EQ(state().boss_count, 1);
        EXPECT_TRUE(state().saveJson.checkpoint2);
        EXPECT_EQ(wallet().GetGem(), gems + 40 + 25);  // four days survived, one boss
        EXPECT_EQ(state().saveJson.gem, wallet().GetGem());
        EXPECT_EQ(Time::timeScale(), 0);
    }
}

}  // namespace
}  // namespace td
