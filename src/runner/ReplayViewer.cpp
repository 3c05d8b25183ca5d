/*
 * Keeps a replay with the runner and player that act it out, and moves to a tick by stepping the
 * world undrawn. Start has to come before SeekTo or player(), which use player_ without a check.
 */
#include "runner/ReplayViewer.h"

#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "replay/ReplayPlayer.h"
#include "runner/LevelRunner.h"

namespace td {

ReplayViewer::ReplayViewer(World& world, Replay replay) : world_(world), replay_(std::move(replay)) {}
ReplayViewer::~ReplayViewer() = default;

bool ReplayViewer::Start(std::string& error) {
    player_.reset();
    runner_.reset();
    runner_ = std::make_unique<LevelRunner>(world_, replay_.start.level, replay_.start.seed, /*boot_now=*/false);
    player_ = std::make_unique<ReplayPlayer>(world_, replay_);
    return runner_->booted() && player_->Begin(error);
}

void ReplayViewer::SeekTo(int64_t tick) {
    std::string error;
    // Time only runs forward: from tick 500, seeking 800 plays 300 more ticks, while seeking 200
    // starts over and plays 200. A tick past the end stops where the record is done.
    if (tick < player_->tick() && !Start(error)) {
        Log::Line("the replay cannot be played again: " + error);
        return;
    }
    const bool drawn = world_.drawn();
    world_.SetDrawn(false);
    while (player_->tick() < tick && !player_->done()) {
        player_->BeforeTick();
        world_.Step(FramePacer::kTick);
    }
    world_.SetDrawn(drawn);
}

}  // namespace td
