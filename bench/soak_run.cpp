// The soak: the endless level (10) played by the bot for many days on one world, headless,
// built with ASan + UBSan by scripts/soak. At the start of every day it prints the day, the
// world's live objects and timed routines, the monsters and towers on the board and the
// resident memory, so anything left behind after it dies shows as a count that keeps growing.
// The hearts are topped up every frame, so the run lasts every day asked for, however strong
// the monsters get.
//
//   soak_run [DAYS] [SEED]      DAYS defaults to 999
//
// Exit status 1 when the run ends early, when the live objects at a day's start grow past
// twice the most seen in the first 100 days, or when the memory at day 900 is more than 10 %
// above day 100.
#include "board/Player.h"
#include "bot/BotPlayer.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "runner/LevelRunner.h"
#include "waves/TimeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace td;

namespace {

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int days = argc > 1 ? std::atoi(argv[1]) : 999;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (days < 1) {
        std::fprintf(stderr, "usage: soak_run [DAYS] [SEED]\n");
        return 2;
    }
    Log::SetQuiet(true);
    Application::SetHeadless(true);
    Prefs::OpenInMemory();
    World world;
    LevelRunner run(world, 10, seed);
    if (!run.booted()) {
        std::fprintf(stderr, "soak_run: the endless level does not boot\n");
        return 1;
    }
    BotPlayer::Join(world);
    std::printf("%6s %8s %8s %8s %6s %8s\n", "day", "objects", "routines", "monsters", "towers", "rss_MB");
    size_t early_max = 0;
    double rss100 = 0, rss900 = 0;
    bool grew = false;
    int day = 0;
    while (run.Result() == "running") {
        const MTime t = run.Clock();
        if (t.day != day && t.hour == 1) {  // a day's first hour: its round has just begun
            day = t.day;
            const size_t objects = world.ObjectCount();
            const double rss = ResidentMB();
            std::printf("%6d %8zu %8zu %8zu %6zu %8.1f\n", day, objects, world.RoutineCount(),
                        Player::Instance->GetChrP2s().size(), Player::Instance->GetChrP1s().size(), rss);
            std::fflush(stdout);
            if (day <= 100) early_max = std::max(early_max, objects);
            if (day > 100 && objects > 2 * early_max) grew = true;
            if (day == 100) rss100 = rss;
            if (day == 900) rss900 = rss;
            if (day > days) break;
        }
        CoinManager::Instance->AddHeart(100);
        run.Step();
    }
    int status = 0;
    if (run.Result() != "running") {
        // The endless level settles itself after its last round (999).
        std::printf("the run ended on day %d (%s)\n", day, run.Result().c_str());
        if (day < days) status = 1;
    }
    if (grew) {
        std::printf("live objects grew past twice the most of the first 100 days (%zu)\n", early_max);
        status = 1;
    }
    if (rss100 > 0 && rss900 > 0) {
        const double change = (rss900 - rss100) / rss100 * 100;
        std::printf("memory day 100 %.1f MB, day 900 %.1f MB (%+.1f %%)\n", rss100, rss900, change);
        if (change > 10) status = 1;
    }
    std::printf("soak %s: %d days\n", status == 0 ? "passed" : "FAILED", std::min(day, days));
    return status;
}
