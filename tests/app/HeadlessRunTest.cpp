// The headless level run of the executable: a level played with nobody at the controls ends
// lost through the settlement, and the same level and seed always give the same report.
#include "support/Exe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct LevelRun {
    int status = -1;
    std::string out;
    nlohmann::json report;
};

LevelRun Exe(const std::string& args) {
    const td::test::ExeRun run = td::test::RunExe(std::string(TD_TOWERDEFENSE_EXE) + " " + args + " 2>/dev/null");
    LevelRun r;
    r.status = run.status;
    r.out = run.out;
    r.report = nlohmann::json::parse(r.out, nullptr, false);
    return r;
}

// The report without the figures that measure the machine.
nlohmann::json Outcome(nlohmann::json report) {
    report.erase("wall_ms");
    report.erase("frame_us");
    return report;
}

TEST(HeadlessRun, LevelLeftToItsPresetTowersIsLostThroughTheSettlement) {
    LevelRun a = Exe("--headless --level 1 --seed 7 --report json");
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_TRUE(a.report.is_object()) << a.out;
    const nlohmann::json& r = a.report;
    for (const char* key : {"level", "seed", "result", "day", "hour", "hearts", "coins", "gems", "towers", "rocks",
                            "spawned", "killed", "arrived", "bosses_killed", "alive", "frames", "wall_ms", "frame_us",
                            "hash"})
        EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["seed"], 7);
    EXPECT_EQ(r["result"], "lost");
    EXPECT_EQ(r["hearts"], 0);
    EXPECT_EQ(r["towers"], 3);
    EXPECT_EQ(r["rocks"], 23);
    EXPECT_GT(r["arrived"].get<int>(), 10);
    // The preset towers hold the first rounds, not the level.
    EXPECT_GT(r["killed"].get<int>(), 30);
    EXPECT_EQ(r["spawned"].get<int>(), r["killed"].get<int>() + r["arrived"].get<int>() + r["alive"].get<int>());
    // The settlement paid ten gems for every day survived into a fresh record of 400.
    EXPECT_EQ(r["gems"].get<int>(), 400 + 10 * r["day"].get<int>() - 10);
    EXPECT_GT(r["day"].get<int>(), 1);
    for (const char* p : {"p50", "p95", "p99"}) EXPECT_GE(r["frame_us"][p].get<double>(), 0) << p;

    LevelRun again = Exe("--headless --level 1 --seed 7 --report json");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(Outcome(again.report), Outcome(a.report));
    LevelRun other = Exe("--headless --level 1 --seed 8");
    ASSERT_EQ(other.status, 0) << other.out;
    EXPECT_NE(other.report["hash"], a.report["hash"]);
}

TEST(HeadlessRun, StopsAfterTheDaysAsked) {
    LevelRun r = Exe("--headless --level 9 --days 1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.report["result"], "running");
    EXPECT_EQ(r.report["day"], 2);
    EXPECT_EQ(r.report["hour"], 0);
    EXPECT_EQ(r.report["rocks"], 38);
    EXPECT_EQ(r.report["towers"], 4);
    for (const char* bad : {"--headless --level 11", "--headless --level x", "--headless --level 3 --days -1",
                            "--headless --level 3 --report xml", "--headless --level"})
        EXPECT_EQ(Exe(bad).status, 2) << bad;
}

}  // namespace
