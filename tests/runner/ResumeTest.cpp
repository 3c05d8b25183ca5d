// A run killed mid-way (SIGKILL: nothing is flushed or closed on the way out) is continued from
// its record and goes on, tick for tick, as the same inputs without the stop; playing it again
// saves nothing.
#include "replay/HeadlessTest.h"

#include "core/GameState.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/RunCheck.h"
#include "runner/ReplayResume.h"
#include "runner/LevelRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace td {
namespace {

std::string Slurp(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Starts the executable with `args`, kills it with SIGKILL once its record tells of day 2.
void RunAndKill(const std::string& args, const std::string& record) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string cmd = std::string(TD_TOWERDEFENSE_EXE) + " " + args + " --record " + record + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 3000 && Slurp(record).find(" at 2 ") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
}

class ResumeTest : public HeadlessTest {};

TEST_F(ResumeTest, AKilledRunContinuesTickForTickAsIfItHadNotStopped) {
    const std::string dir = ::testing::TempDir() + "resume_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string whole = dir + "/whole.tdreplay", killed = dir + "/killed.tdreplay";
    const std::string args = "--headless --level 6 --seed 3 --bot --days 4";
    ASSERT_EQ(std::system((std::string(TD_TOWERDEFENSE_EXE) + " " + args + " --record " + whole + " >/dev/null 2>&1").c_str()), 0);
    RunAndKill(args, killed);
    std::string error;
    std::optional<Replay> reference = LoadReplay(whole, error);
    ASSERT_TRUE(reference) << error;
    std::optional<Replay> stopped = LoadReplay(killed, error, /*cut_tail_ok=*/true);
    ASSERT_TRUE(stopped) << error;
    ASSERT_FALSE(stopped->end);
    ASSERT_GT(stopped->last_tick, 0);
    ASSERT_LT(stopped->last_tick, reference->end->tick);

    // The run without a stop: its state at every tick from where the other one stopped.
    std::vector<uint64_t> expected;
    {
        World world;
        world.SetDrawn(false);
        LevelRunner run(world, reference->start.level, reference->start.seed, false);
        ReplayPlayer player(world, *reference);
        ASSERT_TRUE(player.Begin(error)) << error;
        while (!player.done()) {
            player.BeforeTick();
            run.Step();
            if (player.tick() >= stopped->last_tick) expected.push_back(RunCheck::StateHash());
        }
    }

    // The stopped run continued, then given the rest of the same inputs.
    // The player's own store on disk, as the window has it.
    const std::string prefs = dir + "/prefs.json";
    Prefs::Open(prefs);
    Prefs::SetString("kept", "yes");
    const std::string stored = Slurp(prefs);
    World world;
    world.SetDrawn(false);
    ResumedRun resumed;
    ASSERT_TRUE(ResumeRun(world, killed, nullptr, resumed, error)) << error;
    EXPECT_EQ(resumed.level, 6);
    EXPECT_EQ(resumed.tick, stopped->last_tick);
    EXPECT_GE(resumed.day, 2);
    EXPECT_EQ(Slurp(prefs), stored);  // nothing saved while playing it again
    EXPECT_EQ(Prefs::GetString("kept"), "yes");
    ReplayPlayer rest(world, *reference);
    rest.Attach(resumed.tick);
    std::vector<uint64_t> got{RunCheck::StateHash()};
    while (!rest.done()) {
        rest.BeforeTick();
        world.Step(LevelRunner::kFrame);
        got.push_back(RunCheck::StateHash());
    }
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "tick " << stopped->last_tick + int64_t(i);
    EXPECT_EQ(got.back(), reference->end->hash);
    Prefs::OpenInMemory();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace td
