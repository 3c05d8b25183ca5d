// Plays a level of the real game scene on fixed frames, with nobody at the controls: the
// headless level run, the benchmarks and the scene tests all drive the game through it.
//
//   World world;
//   LevelRunner run(world, 6);            // builds "main2", runs its first frame, boots level 6
//   run.AdvanceTo(MTime(2, 2));           // frames until the clock shows 02:00 of day 2
//   run.Player().GetChrP2s().size();
#pragma once

#include "replay/RunCheck.h"
#include "waves/MTime.h"

#include <cstdint>
#include <string>

namespace td {

class Player;
class World;

class LevelRunner {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Builds the game scene in `world` (seeded with `seed`), runs the first frame and boots
    // `level` (1 to 10) whether or not the save record has it unlocked.
    // With `boot_now` false the level select stays up and the caller boots (a replay does, from
    // its recorded start).
    LevelRunner(World& world, int level, uint64_t seed = 1, bool boot_now = true);

    void Step();
    // Steps until the clock shows `time` (at most `maxFrames`); false if it never did.
    bool AdvanceTo(MTime time, int64_t maxFrames = 10'000'000);
    // Steps until the run has ended (the settlement or the game-over screen is up) or
    // `maxFrames` have passed.
    bool RunToEnd(int64_t maxFrames);

    bool booted() const { return booted_; }
    int level() const { return level_; }
    int64_t frames() const { return frames_; }
    MTime Clock() const;
    // "won", "lost" (also while the game-over screen waits) or "running"; RunCheck has both
    // for whatever run the current world holds.
    std::string Result() const { return RunCheck::Result(); }
    // A hash of the game's state: the board, the characters, the wallet and the clock.
    uint64_t StateHash() const { return RunCheck::StateHash(); }

private:
    World& world_;
    int level_;
    int64_t frames_ = 0;
    bool booted_ = false;
};

}  // namespace td
