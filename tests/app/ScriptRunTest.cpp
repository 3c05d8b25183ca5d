// The scripted driver of the executable: a level played through the card bar, the draw
// button, taps on the board and the star merge, and the report of what it left on the board.
#include "support/Exe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the executable on a script written to a temporary file and checks the three things that
// come back: the exit status, the JSON report on stdout and the log on stderr. RunScript gathers
// them into a ScriptedRun, and TowerAt picks one cell out of the report's board. One test plays a
// whole script and expects status 0; the others expect status 2 where the script or the options
// are rejected before play, and status 1 with a report where a line fails during the run.
struct ScriptedRun {
    int status = -1;
    std::string out, log;
    nlohmann::json report;
};

// The process id keeps test processes running side by side off each other's files. Within one
// process the names repeat, so runs must follow one another.
std::string TempPath(const char* what) {
    return ::testing::TempDir() + "script_" + std::to_string(::getpid()) + "_" + what;
}

ScriptedRun RunScript(const std::string& args, const std::string& script) {
    const std::string file = TempPath("script.txt"), log = TempPath("log.txt");
    std::ofstream(file) << script;
    // Only stderr goes to the log file, so log lines cannot mix with the JSON on stdout.
    const std::string cmd = std::string(TD_TOWERDEFENSE_EXE) + " " + args + " --script " + file + " 2>" + log;
    const td::test::ExeRun run = td::test::RunExe(cmd);
    ScriptedRun r;
    r.status = run.status;
    r.out = run.out;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    r.log = text.str();
    // Parsing without exceptions turns empty or broken output into a discarded value. is_object()
    // is false for it, so tests assert that before they index the report.
    r.report = nlohmann::json::parse(r.out, nullptr, false);
    std::remove(file.c_str());
    std::remove(log.c_str());
    return r;
}

// The result points into `report`, which must outlive it and hold a "board" array. Null means that
// nothing stands on the cell.
const nlohmann::json* TowerAt(const nlohmann::json& report, int x, int y) {
    for (const nlohmann::json& t : report["board"])
        if (t["cell"] == nlohmann::json::array({x, y})) return &t;
    return nullptr;
}

TEST(ScriptRun, PlacesDrawsAndMergesAStarThroughThePlayersControls) {
    const char* script =
        "# a rock, two drawn towers, a refused tap, then two preset mortars merged\n"
        "wait 5\n"
        "card RockTower\n"
        "tap 8 9\n"
        "draw\n"
        "wait 3\n"
        "card drawn\n"
        "tap 10 12\n"
        "wait 2\n"
        "draw\n"
        "wait 3\n"
        "card drawn\n"
        "tap 12 12\n"
        "card RockTower\n"
        "tap 5 16            # the entrance corridor takes nothing\n"
        "waitlevel 6 6 10 1500\n"
        "waitlevel 7 5 10 600\n"
        "star 6 6\n"
        "tap 7 5\n"
        "button btn_ok\n";
    ScriptedRun r = RunScript("--headless --level 3 --seed 1", script);
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    const nlohmann::json& report = r.report;
    // The three are the rock on 8 9 and the drawn towers on 10 12 and 12 12. The tap that picks
    // the merge's material counts as neither placed nor refused.
    EXPECT_EQ(report["placed"], 3);
    EXPECT_EQ(report["refused"], 1);
    EXPECT_EQ(report["cards"], nlohmann::json({{"RockTower", 4}}));  // the drawn cards were placed
    // Eight rocks of the level, the one placed on 8 9, and the one the merge leaves on 7 5.
    EXPECT_EQ(report["rocks"], 8 + 1 + 1);
    size_t rocks = 0;
    for (const nlohmann::json& t : report["board"]) rocks += t["kind"] == "RockTower";
    EXPECT_EQ(rocks, 10u);
    // "towers" leaves rocks out, though the board lists both.
    EXPECT_EQ(report["board"].size() - rocks, report["towers"].get<size_t>());

    const nlohmann::json* raised = TowerAt(report, 6, 6);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ((*raised)["kind"], "MortarTower1");
    EXPECT_EQ((*raised)["star"], 2);
    EXPECT_EQ((*raised)["level"], 1);
    const nlohmann::json* material = TowerAt(report, 7, 5);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ((*material)["kind"], "RockTower");
    ASSERT_NE(TowerAt(report, 8, 9), nullptr);
    EXPECT_EQ((*TowerAt(report, 8, 9))["kind"], "RockTower");
    ASSERT_NE(TowerAt(report, 10, 12), nullptr);
    // The test does not fix which tower a draw grants, only that it is no rock.
    EXPECT_NE((*TowerAt(report, 10, 12))["kind"], "RockTower");

    // Each line says what it did; the draws name the card they granted.
    EXPECT_NE(r.log.find("tap 8 9: placed RockTower"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("tap 5 16: refused RockTower"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("draw: granted "), std::string::npos) << r.log;
    // This question is why the script has to end with `button btn_ok`.
    EXPECT_NE(r.log.find("tap 7 5: material, the merge asks to confirm"), std::string::npos) << r.log;
}

TEST(ScriptRun, ABadLineIsNamedAndNothingRuns) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2 (jump 3): unknown command"},
        {"tap 7\n", "line 1 (tap 7): wrong number of arguments"},
        {"tap 7 19\n", "line 1 (tap 7 19): bad argument"},
        {"card Hammer1\n", "line 1 (card Hammer1): bad argument"},
    };
    for (const Case& c : cases) {
        ScriptedRun r = RunScript("--headless --level 3", c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(ScriptRun, ALineThatCannotBeDoneEndsTheRunWithItsReport) {
    ScriptedRun r = RunScript("--headless --level 3", "wait 5\nbutton btn_ok\ntap 8 9\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.log.find("line 2 (button btn_ok): no button \"btn_ok\" is on screen"), std::string::npos) << r.log;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["placed"], 0);
}

TEST(ScriptRun, NeedsAHeadlessLevel) {
    ScriptedRun r = RunScript("--headless", "wait 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.log.find("--script needs --headless and --level"), std::string::npos) << r.log;
}

}  // namespace
