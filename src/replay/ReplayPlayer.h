// Plays a replay's actions into a world, each at its tick, after booting the level from the
// start the record kept (save record flags and gems, clock, random state).
//
//   World world;
//   LevelRunner run(world, replay.start.level, replay.start.seed, /*boot_now=*/false);
//   ReplayPlayer player(world, replay);
//   if (!player.Begin(error)) ...;
//   while (!player.done()) { player.BeforeTick(); run.Step(); }
#pragma once

#include "replay/ReplayFile.h"

#include <string>
#include <vector>

namespace td {

class World;
class ReplayStepActions;

class ReplayPlayer {
public:
    ReplayPlayer(World& world, Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Sets the recorded start and boots the level (now, or in the next tick's input when the
    // run booted from a click). False with `error` when the game scene cannot boot it.
    bool Begin(std::string& error);
    // Takes up a run already at its tick `tick` in the world (played again by another player,
    // whose step place it takes over), to play on from there.
    void Attach(int64_t tick);
    // Call before every step: queues the coming tick's clicks and presses its keys.
    void BeforeTick();

    // Ticks since the boot of the last step run.
    int64_t tick() const;
    // The tick the record ends at (its end line, or the last it tells of).
    int64_t last_tick() const { return last_tick_; }
    bool done() const { return tick() >= last_tick_; }
    const Replay& replay() const { return replay_; }
    // An action whose object this game does not have at that tick: the record does not fit.
    const std::string& failure() const { return failure_; }

    // Carries out one action now (the step actions' component calls it too).
    void Perform(const ReplayAction& a);

private:
    void ApplyStart();

    World& world_;
    Replay replay_;
    int64_t base_frame_ = 0;
    int64_t last_tick_ = 0;
    size_t next_ = 0;
    std::vector<int> held_keys_;
    ReplayStepActions* step_actions_ = nullptr;
    std::string failure_;
};

}  // namespace td
