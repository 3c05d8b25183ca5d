// --record and --replay on the command line: a scripted run and a bot run replayed headless end
// with the same report; a damaged, cut or foreign record gets one clear line and status 2.
#include "support/Exe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const std::string& what) { return ::testing::TempDir() + "replay_" + std::to_string(::getpid()) + "_" + what; }

std::string Slurp(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The game with a data folder of its own: status, stdout (read as the JSON report when it is
// one) and stderr.
struct CmdRun {
    int status = -1;
    std::string out, log;
    nlohmann::json report;
};

CmdRun Exe(const std::string& args) {
    const std::string log = TempPath("log.txt");
    const td::test::ExeRun run = td::test::RunExe("XDG_DATA_HOME=" + ::testing::TempDir() + " " + TD_TOWERDEFENSE_EXE + " " +
                                                  args + " 2>" + log);
    CmdRun r{run.status, run.out, Slurp(log), nlohmann::json::parse(run.out, nullptr, false)};
    std::remove(log.c_str());
    return r;
}

// The report without what only describes the driver (wall time, frame costs, the script's own
// tally of its taps, the bot's figures).
nlohmann::json GameReport(nlohmann::json r) {
    for (const char* k : {"wall_ms", "frame_us", "placed", "refused", "bot"}) r.erase(k);
    return r;
}

TEST(ReplayCommandLine, AScriptedAndABotRunReplayToTheSameReport) {
    const std::string script = TempPath("script.txt");
    std::ofstream(script) << "wait 5\ncard RockTower\ntap 8 9\ndraw\nwait 3\ncard drawn\ntap 10 12\nwait 30\n";
    struct Case {
        std::string name, args;
    };
    const Case cases[] = {
        {"script", "--headless --level 3 --seed 4 --days 2 --script " + script},
        {"bot", "--headless --level 7 --seed 2 --days 3 --bot --mixed-waves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = TempPath(c.name + ".tdreplay");
        CmdRun played = Exe(c.args + " --record " + file);
        ASSERT_EQ(played.status, 0) << played.log;
        ASSERT_TRUE(played.report.is_object()) << played.out;
        CmdRun again = Exe("--headless --replay " + file + " --report json");
        ASSERT_EQ(again.status, 0) << again.log;
        EXPECT_EQ(GameReport(again.report), GameReport(played.report));
        std::remove(file.c_str());
    }
    std::remove(script.c_str());
}

TEST(ReplayCommandLine, ABadRecordIsRefusedWithOneLineAndStatus2) {
    const std::string good = TempPath("good.tdreplay");
    ASSERT_EQ(Exe("--headless --level 2 --days 1 --bot --record " + good).status, 0);
    const std::string text = Slurp(good);
    ASSERT_NE(text.find("\nend "), std::string::npos);
    struct Case {
        std::string name, content, says;
    };
    std::string other = text;
    other.replace(0, other.find('\n'), "towerdefense replay 7");
    std::string level = text;
    level.replace(level.find("level 2"), 7, "level x");
    const Case cases[] = {
        {"cut", text.substr(0, text.size() * 2 / 3), "cut short"},
        {"version", other, "format 7, this game reads format 1"},
        {"damaged", level, "level"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\xff'), "not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = TempPath(c.name + ".tdreplay");
        std::ofstream(file, std::ios::binary) << c.content;
        CmdRun r = Exe("--headless --replay " + file);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.log.find("the replay cannot be played: " + file), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
        std::remove(file.c_str());
    }
    EXPECT_EQ(Exe("--headless --replay " + TempPath("missing.tdreplay")).status, 2);
    // A record that plays to another state than it says it ended in is told so.
    std::string wrong = text;
    wrong.replace(wrong.rfind(' ') + 1, 16, "0123456789abcdef");
    std::ofstream(good, std::ios::binary) << wrong;
    CmdRun r = Exe("--headless --replay " + good);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.log.find("ended in another state"), std::string::npos) << r.log;
    // The record chooses the level and the actions.
    CmdRun both = Exe("--headless --replay " + good + " --level 3");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.log.find("--replay plays the recorded level"), std::string::npos) << both.log;
    std::remove(good.c_str());
}

}  // namespace
