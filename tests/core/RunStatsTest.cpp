// The run's statistics add up to the run's own totals: in the level report of the headless
// run, and on the live board of a run in progress.
#include "support/Exe.h"

#include "interaction/InteractionFixture.h"

#include "board/GameBoot.h"
#include "core/RunStats.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <set>
#include <sys/wait.h>

namespace td {
namespace {

nlohmann::json Report(const std::string& args) {
    const std::string out = test::RunExe(std::string(TD_TOWERDEFENSE_EXE) + " " + args + " 2>/dev/null").out;
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(RunStatsReport, FamiliesAndEntrancesSumToTheReportsTotals) {
    for (const char* args : {"--headless --level 1 --seed 7 --report json", "--headless --level 6 --seed 3 --days 6 --report json",
                             "--headless --level 10 --seed 1 --days 4 --report json"}) {
        SCOPED_TRACE(args);
        const nlohmann::json r = Report(args);
        ASSERT_TRUE(r.is_object());
        ASSERT_TRUE(r.contains("stats"));
        const nlohmann::json& s = r["stats"];
        int kills = 0, coins = 0;
        double damage = 0;
        for (const auto& [name, f] : s["families"].items()) {
            kills += f["kills"].get<int>();
            coins += f["coins"].get<int>();
            damage += f["damage"].get<double>();
            // A family cannot kill without dealing damage (every way a tower hurts is counted).
            if (f["kills"].get<int>() > 0 && name != "other") {
                EXPECT_GT(f["damage"].get<double>(), 0) << name;
            }
        }
        EXPECT_EQ(kills, r["killed"].get<int>());
        EXPECT_EQ(s["kills"].get<int>(), kills);
        // Nobody spends in a run without a player: every coin past the starting 300 is a kill's.
        EXPECT_EQ(coins, r["coins"].get<int>() - 300);
        EXPECT_NEAR(damage, s["damage"].get<double>(), 0.5 + 1e-6 * damage);
        EXPECT_GT(damage, 0);
        int arrivals = 0, hearts = 0;
        for (int i = 0; i < 3; ++i) arrivals += s["arrivals"][i].get<int>(), hearts += s["hearts_lost"][i].get<int>();
        EXPECT_EQ(arrivals, r["arrived"].get<int>());
        // A monster costs 5 to 9 hearts, a boss 40.
        EXPECT_GE(hearts, 5 * arrivals);
        EXPECT_LE(hearts, 40 * arrivals);
        if (r["result"] == "lost") {
            EXPECT_GE(hearts, 100);
        }
        // The preset towers stand from the first frame to the last.
        EXPECT_GT(s["longest_lived"]["seconds"].get<double>(), 0);
    }
}

// Monsters and towers are known by address, and a freed one's address comes back. A monster
// that leaves without a kill (eaten, thrown off) must not pass its last hit to the next monster
// born at its address.
TEST(RunStatsCredit, AMonsterBornAtAFreedAddressInheritsNoHit) {
    World world;
    RunStats& stats = *world.CreateObject("RunStats")->AddComponent<RunStats>();
    const int acid = 0, crossbow = 0, slot = 0;
    stats.NoteTowerBuilt(&acid, NodeDef::AcidTower1);
    stats.NoteTowerBuilt(&crossbow, NodeDef::CrossbowTower1);
    stats.NoteSpawn(&slot, 0);
    {
        RunStats::Credit credit(&acid);
        stats.NoteDamage(&slot, 5);
    }
    // That monster is eaten; the next one takes its address and dies of uncredited damage.
    stats.NoteSpawn(&slot, 1);
    stats.NoteDamage(&slot, 3);
    stats.NoteKill(&slot, 7);
    EXPECT_EQ(stats.family(RunStats::FamilyOf(NodeDef::AcidTower1)).kills, 0);
    EXPECT_EQ(stats.family(RunStats::kOther).kills, 1);
    EXPECT_EQ(stats.family(RunStats::kOther).coins, 7);
    // Damage credited to the new monster still earns its tower the kill.
    stats.NoteSpawn(&slot, 0);
    {
        RunStats::Credit credit(&crossbow);
        stats.NoteDamage(&slot, 9);
    }
    stats.NoteKill(&slot, 4);
    EXPECT_EQ(stats.family(RunStats::FamilyOf(NodeDef::CrossbowTower1)).kills, 1);
    EXPECT_EQ(stats.TotalKills(), 2);
}

class RunStatsBoard : public InteractionFixture {};

TEST_F(RunStatsBoard, KillsAreCreditedToTheFamilyThatDealtTheDamage) {
    Boot(1);
    RunStats& stats = *RunStats::Instance;
    // Only the preset towers stand: every kill and every point of damage is one of theirs.
    std::set<int> families;
    for (const ChrP1* t : board().GetChrP1s()) families.insert(RunStats::FamilyOf(t->detail_def));
    AdvanceTo(MTime(3, 12));
    ASSERT_GT(board().run_stats.killed, 0);
    EXPECT_EQ(stats.TotalKills(), board().run_stats.killed);
    for (int i = 0; i < RunStats::kFamilies; ++i)
        if (!families.count(i)) {
            EXPECT_EQ(stats.family(i).kills, 0) << RunStats::FamilyKey(i);
            EXPECT_EQ(stats.family(i).damage, 0) << RunStats::FamilyKey(i);
        }
    // A tower that goes ends its life; a new run starts from nothing.
    const RunStats::Longest before = stats.LongestLived();
    EXPECT_NE(before.def, NodeDef::Empty);
    EXPECT_TRUE(families.count(RunStats::FamilyOf(before.def)));
    GameBoot* boot = GameBoot::Instance.get();
    boot->BootCheckPoint(boot->LayoutOfLevel(1)->routine, 1);
    EXPECT_EQ(RunStats::Instance->TotalKills(), 0);
    EXPECT_EQ(RunStats::Instance->TotalDamage(), 0);
}

}  // namespace
}  // namespace td
