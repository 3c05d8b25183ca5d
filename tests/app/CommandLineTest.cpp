// The executable's command line, run as a player or a script would.
#include "support/Exe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

namespace {

struct ExeResult {
    int status;
    std::string out;
};

// `env` goes before the command: variables of its environment ("A=1 B=2").
ExeResult Exe(const std::string& args, const std::string& env = "") {
    const td::test::ExeRun run = td::test::RunExe(env + " " + std::string(TD_TOWERDEFENSE_EXE) + " " + args + " 2>&1");
    return ExeResult{run.status, run.out};
}

}  // namespace

TEST(CommandLine, HelpVersionAndBadOptions) {
    ExeResult help = Exe("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    ExeResult version = Exe("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("towerdefense ", 0), 0u) << version.out;
    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--size 10x10", "--size wide"}) {
        ExeResult r = Exe(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << bad;
    }
}

TEST(CommandLine, HeadlessRunsFixedFramesAndExits) {
    ExeResult r = Exe("--headless --frames 600");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"frames\": 600"), std::string::npos) << r.out;
}

namespace {

// A window on SDL's offscreen driver (no display needed), in a data folder of its own.
struct WindowRun {
    std::string dir;
    WindowRun() {
        char tpl[] = "/tmp/td-cli-XXXXXX";
        dir = ::mkdtemp(tpl);
    }
    ~WindowRun() { std::system(("rm -rf " + dir).c_str()); }
    // Mesa's driver leaves small allocations behind when it is unloaded, so a sanitized build
    // checks a window run for everything but leaks (as the renderer's tests do).
    ExeResult operator()(const std::string& args) const {
        return Exe("--screenshot " + dir + "/shot.png " + args,
                   "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 XDG_DATA_HOME=" + dir);
    }
    std::string Script(const std::string& text) const {
        std::ofstream(dir + "/run.script") << text;
        return dir + "/run.script";
    }
};

}  // namespace

// Options that cannot do anything where they are given say so and exit 2, instead of being
// passed over without a word.
TEST(CommandLine, OptionsThatCannotApplyAreRefused) {
    struct Case {
        const char* args;
        const char* said;
    } const cases[] = {
        {"--days 3 --frames 1", "--days needs --headless and --level"},
        {"--headless --days 3 --frames 1", "--days needs --headless and --level"},
        {"--report json --frames 1", "--report needs --headless and --level"},
        {"--headless --level 1 --days 1 --screenshot /tmp/td-never.png", "--screenshot needs a window"},
        {"--headless --frames 1 --screenshot /tmp/td-never.png", "--screenshot needs a window"},
        {"--level 2 --scene menu --frames 1", "--level and --scene"},
        {"--headless --level 2 --frames 10", "--frames does not apply to a level run"},
    };
    WindowRun window;
    for (const Case& c : cases) {
        ExeResult r = Exe(c.args, "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null XDG_DATA_HOME=" + window.dir);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << c.args;
    }
}

// In the window, --level starts that level directly (a script then plays on it), and the
// bot's demo ends as cleanly as any window run.
TEST(CommandLine, WindowedLevelAndBotDemoStartTheLevel) {
    WindowRun window;
    const std::string restart = window.Script("button btn_restart\n");  // a button of a running level
    ExeResult level = window("--level 3 --frames 1 --script " + restart);
    EXPECT_EQ(level.status, 0) << level.out;
    ExeResult title = window("--frames 1 --script " + restart);
    EXPECT_NE(title.status, 0) << "the title screen has no run to restart: " << title.out;

    ExeResult demo = window("--level 1 --bot --frames 30");
    EXPECT_EQ(demo.status, 0) << demo.out;
    EXPECT_EQ(demo.out.find("unknown scene"), std::string::npos) << demo.out;
}

// The README's table of options keeps up with the usage text.
TEST(CommandLine, TheReadmeListsEveryOptionOfTheUsage) {
    std::ifstream file("README.md");
    ASSERT_TRUE(file) << "run from the source tree";
    std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t from = readme.find("## Command line");
    ASSERT_NE(from, std::string::npos);
    const std::string table = readme.substr(from, readme.find("\n## ", from + 1) - from);
    const std::string usage = Exe("--help").out;
    size_t options = 0;
    for (size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        const size_t start = at + 3, end = usage.find_first_of(" \n", start);
        const std::string option = usage.substr(start, end - start);
        ++options;
        EXPECT_NE(table.find("`" + option), std::string::npos) << option << " is missing from the README's table";
    }
    EXPECT_GT(options, 10u) << usage;
}
