// Mixed waves: the schedule and its data file, the rounds it changes on the real board (and the
// ones it leaves alone), the endless level's pumpkin patch and the level report.
#include "support/Exe.h"

#include "characters/monsters/MonsterKindsFixture.h"

#include "board/FindPath.h"
#include "characters/monsters/PumpkinPatch.h"
#include "characters/monsters/Pumpkin_Fruit.h"
#include "characters/monsters/Vampire.h"
#include "characters/monsters/Zombie.h"

#include <cstdio>
#include <map>
#include <memory>

namespace td {
namespace {

// By default the special rounds start at 3 and come every four rounds, on levels 6 to 10. Round 15
// lies on that step, 3 + 3 * 4, and is still left alone. Round 23 is five steps after round 3 and
// has the first kind again.
TEST(MixedWavesScheduleTest, LaterLevelsFromDayThreeOneRoundInFourBossesKept) {
    const MixedWavesSchedule s;
    struct Case {
        int level, round;
        bool special;
    } const cases[] = {{5, 3, false}, {1, 7, false}, {6, 2, false}, {6, 3, true},  {6, 4, false},
                       {7, 7, true},  {10, 11, true}, {10, 15, false}, {10, 19, true}, {11, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(s.IsSpecialRound(c.level, c.round), c.special) << "level " << c.level << " round " << c.round;
    EXPECT_EQ(s.KindOfRound(3), "Zombie1");
    EXPECT_EQ(s.KindOfRound(7), "Vampire");
    EXPECT_EQ(s.KindOfRound(23), "Zombie1");  // the kinds in turn, round again
}

TEST(MixedWavesScheduleTest, DataFileIsReadAndABadEntryIsNamedAndChangesNothing) {
    MixedWavesSchedule s;
    std::string error;
    // Keys the text leaves out keep their values: level 6 is still within the levels, while the
    // new start and step make round 4 special, which it is not by default.
    ASSERT_TRUE(s.Apply(R"({"first_day": 2, "every": 2, "kinds": ["Laygo"], "patch_cells": [[3, 4]]})", error)) << error;
    EXPECT_TRUE(s.IsSpecialRound(6, 4));
    EXPECT_EQ(s.KindOfRound(4), "Laygo");
    ASSERT_EQ(s.patch_cells.size(), 1u);

    // Each text comes with the part of the message that must point at the fault. List positions
    // count from 0, so the unknown second kind is kinds[1].
    struct Case {
        const char* text;
        const char* names;
    } const bad[] = {{R"({"every": 0})", "every"},
                     {R"({"kinds": ["Laygo", "Dragon"]})", "kinds[1]"},
                     {R"({"patch_cells": [[3, 4], [1, 9]]})", "patch_cells[1]"},
                     {R"({"first_level": 8, "last_level": 7})", "last_level"},
                     {"[1, 2", "not a JSON object"}};
    for (const Case& c : bad) {
        // Taken anew for each text, so the comparison is with the schedule as the good text above
        // left it, not with the defaults.
        const MixedWavesSchedule before = s;
        EXPECT_FALSE(s.Apply(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(s.kinds, before.kinds);
        EXPECT_EQ(s.every, before.every);
        EXPECT_EQ(s.patch_cells, before.patch_cells);
    }
}

// What the rounds of a level sent, by kind (the generator's monster is "AnimalBase").
class MixedWavesTest : public GameFixture {
protected:
    // The switch is static and outlasts the fixture, so it has to go off here or the next test in
    // the process would start with mixed waves on.
    void TearDown() override {
        MixedWaves::SwitchOnForThisRun(false);
        GameFixture::TearDown();
    }
    // Plays frame by frame and counts each new monster under the round then running. The loop
    // stops only on an exact match, so until must be a time ahead that the clock really shows on
    // some frame.
    std::map<int, std::map<std::string, int>> PlayTo(MTime until) {
        std::map<int, std::map<std::string, int>> sent;
        while (!(clock().GetTime() == until)) {
            const int before = board().run_stats.spawned;
            Step();
            // Monsters that get through cost hearts; topping them up each frame keeps the run from
            // being lost before the time is reached.
            wallet().AddHeart(100);
            const auto& list = board().GetChrP2s();
            // New monsters stand at the end of the list, so they are found by counting back from
            // it. With 10 sent before the step and 12 after, i = 10 reads the last but one and i =
            // 11 the last.
            for (int i = before; i < board().run_stats.spawned; ++i)
                sent[days().round_num][list[list.size() - static_cast<size_t>(board().run_stats.spawned - i)]->TypeName()]++;
        }
        return sent;
    }
};

TEST_F(MixedWavesTest, OnTheLaterLevelsRoundThreeSendsTheFirstSpecialKind) {
    // The option is set before Boot, so that the level starts with it already in force.
    MixedWaves::SwitchOnForThisRun(true);
    Boot(7);
    auto sent = PlayTo(MTime(4, 3));
    EXPECT_EQ(sent[2].count("Zombie1"), 0u);
    EXPECT_GT(sent[2]["AnimalBase"], 0);
    EXPECT_GT(sent[3]["Zombie1"], 0);
    // The special kind takes the whole round instead of joining the generated monsters, and round
    // 4 goes back to those.
    EXPECT_EQ(sent[3].count("AnimalBase"), 0u);
    EXPECT_GT(sent[4]["AnimalBase"], 0);
    EXPECT_EQ(MixedWaves::Instance->Spawned().at("Zombie1"), sent[3]["Zombie1"]);
}

TEST_F(MixedWavesTest, EarlyLevelsAndTheOptionOffKeepTheGeneratedMonsters) {
    // Either condition alone must keep the waves as they are: level 3 is too early even with the
    // option on, and level 7, which does change with it, stays plain without.
    struct Case {
        int level;
        bool on;
    } const cases[] = {{3, true}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.on ? " on" : " off"));
        MixedWaves::SwitchOnForThisRun(c.on);
        Boot(c.level);
        auto sent = PlayTo(MTime(4, 3));
        for (const auto& [round, kinds] : sent)
            for (const auto& [kind, count] : kinds) EXPECT_EQ(kind, "AnimalBase") << "round " << round;
        // Without this, a run that sent nothing would pass the loop above unnoticed.
        EXPECT_GT(sent[3]["AnimalBase"], 0);
        EXPECT_TRUE(MixedWaves::Instance->Spawned().empty());
        EXPECT_FALSE(MixedWaves::Instance->patch);
    }
}

TEST_F(MixedWavesTest, TheEndlessLevelGrowsItsPumpkinPatchOnlyWithTheOption) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        MixedWaves::SwitchOnForThisRun(on);
        Boot(10);
        Step();
        MixedWaves& mixed = *MixedWaves::Instance;
        ASSERT_EQ(static_cast<bool>(mixed.patch), on);
        if (!on) continue;
        const auto* holder = mixed.patch->GetComponent<PumpkinPatch>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->grow.size(), mixed.schedule.patch_cells.size());
        EXPECT_EQ(mixed.patch->transform()->childCount(), static_cast<int>(mixed.schedule.patch_cells.size()));
        // The nodes of each entrance's route are gathered into one list, so a pumpkin may lie on
        // the way from any entrance. The routes are planned afresh here and hold only until
        // something is built.
        std::vector<AStarNode*> routes;
        for (AStarNode* start : state().grid_start)
            for (AStarNode* n : FindPath::Instance->FindingPath(start, state().grid_end)) routes.push_back(n);
        for (Transform* t : mixed.patch->transform()->children()) {
            EXPECT_NE(t->gameObject()->GetComponent<Pumpkin_Fruit>(), nullptr);
            // Where the monsters walk while the board is as the level starts.
            const BoardCell c = BoardCell::FromLocal(t->localPosition());
            EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [&](AStarNode* n) { return n->x == c.x && n->y == c.y; }))
                << "(" << c.x << ", " << c.y << ")";
        }
    }
}

// Runs the built game as a process of its own and returns what it printed. The switch set in this
// process does not reach it, so the option has to be passed as an argument.
std::string RunReport(const std::string& args) {
    return td::test::RunExe(std::string(TD_TOWERDEFENSE_EXE) + " " + args).out;
}

TEST(MixedWavesReportTest, TheLevelReportCountsSpecialKindsOnlyWithTheOption) {
    // Twelve days take in round 3 with the first kind and round 7 with the second, so both names
    // must appear in the report.
    const std::string on = RunReport("--headless --level 7 --seed 1 --days 12 --mixed-waves --report json");
    EXPECT_NE(on.find("\"special\": {"), std::string::npos) << on;
    EXPECT_NE(on.find("\"Zombie1\": "), std::string::npos) << on;
    EXPECT_NE(on.find("\"Vampire\": "), std::string::npos) << on;
    // Four days still cover round 3, where a special kind would show if the option were on. The
    // hash is looked for first, because an empty output would also lack the special section.
    const std::string off = RunReport("--headless --level 7 --seed 1 --days 4 --report json");
    EXPECT_NE(off.find("\"hash\""), std::string::npos) << off;
    EXPECT_EQ(off.find("\"special\""), std::string::npos) << off;
}

}  // namespace
}  // namespace td
