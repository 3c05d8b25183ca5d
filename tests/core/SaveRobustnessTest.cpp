// The save record against the machine: a game killed while it saves, and a data directory the
// game cannot write to (read-only, not a directory at all, or a full disk).
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace td;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char tpl[] = "/tmp/td-save-XXXXXX";
        path = ::mkdtemp(tpl);
    }
    ~TempDir() {
        std::system(("chattr -R -i " + path + " 2>/dev/null; chmod -R u+w " + path + " && rm -rf " + path).c_str());
    }
};

bool CanCreateIn(const std::string& dir) {
    const std::string probe = dir + "/.probe";
    FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) return false;
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
}

// The services of the game's start-up, on the store at `file`.
struct Game {
    World world;
    GameState* state;
    explicit Game(const std::string& file) {
        Prefs::Open(file);
        world.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        state = world.CreateObject("GameState")->AddComponent<GameState>();
    }
};

}  // namespace

// A game killed at any moment of a save leaves the record it had before, or the new one:
// the next start reads a record, never a damaged store.
TEST(SaveRobustness, GameKilledWhileSavingLeavesAReadableRecord) {
    TempDir dir;
    const std::string file = dir.path + "/prefs.json";
    Log::SetQuiet(true);
    {
        Game first(file);
        first.state->saveJson.gem = 1000;
        first.state->save();
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Game game(file);
            // Another large value in the same store makes every save a long write, so the kill
            // lands inside one.
            Prefs::SetString("padding", std::string(4 << 20, 'p'));
            for (int gem = 1001;; ++gem) {
                game.state->saveJson.gem = gem;
                game.state->save();
            }
        }
        ::usleep(30000 + attempt * 20000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Log::Clear();
        SaveJson record;
        Game again(file);
        EXPECT_TRUE(again.state->load(record)) << "attempt " << attempt;
        EXPECT_GE(record.gem, 1000);
        EXPECT_FALSE(Prefs::HasKey("1.bak"));
        EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
    }
    Log::SetQuiet(false);
}

// Where nothing can be written, the game still plays, and says once that progress is not kept.
TEST(SaveRobustness, UnwritableDataDirectoryLetsTheGameRunAndSaysSoOnce) {
    enum Kind { ReadOnly, NotADirectory, FullDisk };
    for (Kind kind : {ReadOnly, NotADirectory, FullDisk}) {
        SCOPED_TRACE(kind);
        TempDir home;
        const std::string data = home.path + "/towerdefense";
        ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
        std::string xdg = home.path;
        if (kind == ReadOnly) {
            ::chmod(data.c_str(), 0500);
            // Root writes through the mode bits; the immutable flag stops it where the file
            // system has one, else the temporary file's place is taken.
            if (CanCreateIn(data)) std::system(("chattr +i " + data + " 2>/dev/null").c_str());
            if (CanCreateIn(data)) {
                ::chmod(data.c_str(), 0700);
                ::mkdir((data + "/prefs.json.tmp").c_str(), 0700);
                ::chmod(data.c_str(), 0500);
            }
        } else if (kind == NotADirectory) {
            xdg = home.path + "/file";
            FILE* f = std::fopen(xdg.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
        } else {
            // Every write to /dev/full fails as on a full disk.
            ASSERT_EQ(::symlink("/dev/full", (data + "/prefs.json.tmp").c_str()), 0);
        }
        const std::string err = home.path + "/stderr.txt";
        const std::string cmd = "XDG_DATA_HOME=" + xdg + " ALSOFT_DRIVERS=null " + TD_TOWERDEFENSE_EXE +
                                " --headless --scene level1 --frames 240 >/dev/null 2>" + err;
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::string text;
        ASSERT_TRUE(ReadFile(err, text));
        size_t said = 0;
        for (size_t at = text.find("progress will not be saved"); at != std::string::npos;
             at = text.find("progress will not be saved", at + 1))
            ++said;
        EXPECT_EQ(said, 1u) << text;
    }
}
