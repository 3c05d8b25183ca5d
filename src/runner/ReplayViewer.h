// A replay being watched: its run built in a world and played on by the caller's ticks, and
// seeking, which plays the record again undrawn from the start (back) or from where it is
// (forward) to the chosen tick, as fast as the machine goes.
//
//   ReplayViewer viewer(world, *replay);
//   if (!viewer.Start(error)) ...;
//   viewer.SeekTo(3600);                  // a minute in
//   viewer.player().BeforeTick(); world.Step(FramePacer::kTick);
#pragma once

#include "replay/ReplayFile.h"

#include <memory>
#include <string>

namespace td {

class LevelRunner;
class ReplayPlayer;
class World;

class ReplayViewer {
public:
    ReplayViewer(World& world, Replay replay);
    ~ReplayViewer();

    // Builds the game scene and boots the recorded run (again, when called again).
    bool Start(std::string& error);
    void SeekTo(int64_t tick);

    ReplayPlayer& player() { return *player_; }
    const Replay& replay() const { return replay_; }

private:
    World& world_;
    Replay replay_;
    std::unique_ptr<LevelRunner> runner_;
    std::unique_ptr<ReplayPlayer> player_;
};

}  // namespace td
