/*
 * Replays an unfinished record tick by tick in the given world, then hands the recorder the same
 * file to go on with. Drawing, preference writes and the recorder are silenced before LevelRunner
 * is made, since its constructor already runs a frame.
 */
#include "runner/ReplayResume.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "runner/LevelRunner.h"
#include "waves/TimeManager.h"

#include <optional>

namespace td {

bool ResumeRun(World& world, const std::string& path, ReplayRecorder* recorder, ResumedRun& out, std::string& error) {
    std::optional<Replay> replay = LoadReplay(path, error, /*cut_tail_ok=*/true);
    if (!replay) return false;
    if (replay->end) {
        error = path + " is of a run that ended";
        return false;
    }
    const bool drawn = world.drawn();
    Prefs::HoldWrites(true);
    if (recorder) recorder->SetQuiet(true);
    world.SetDrawn(false);
    bool ok = false;
    int64_t base = 0;
    {
        LevelRunner run(world, replay->start.level, replay->start.seed, /*boot_now=*/false);
        ReplayPlayer player(world, *replay);
        if (run.booted() && player.Begin(error)) {
            while (!player.done()) {
                player.BeforeTick();
                run.Step();
            }
            ok = player.failure().empty();
            if (!ok) error = path + " does not fit this game (" + player.failure() + ")";
            // The world frame on which tick 0 falls: frame 1300 at tick 1200 gives a base of 100,
            // so the recorder can turn later frames into ticks.
            base = world.time.frame - player.tick();
            out.level = replay->start.level;
            out.tick = player.tick();
            out.day = TimeManager::Instance ? TimeManager::Instance->GetDay() : 1;
        }
    }
    // Failed replays come through here too, so all three switches are put back either way.
    world.SetDrawn(drawn);
    Prefs::HoldWrites(false);
    if (recorder) {
        recorder->SetQuiet(false);
        if (ok) recorder->Continue(path, base, out.tick);
    }
    return ok;
}

}  // namespace td
