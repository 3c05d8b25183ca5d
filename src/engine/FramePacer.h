// How many fixed ticks of the rules a drawn frame runs.
//
// The rules always step in ticks of 1/60 s (World::Step(FramePacer::kTick)), headless and in
// the window alike; the window runs as many ticks per drawn frame as the real time since the
// last one times the game speed calls for, so x1, x2 and x3 give the same game at any frame
// rate. A paused game still ticks at the x1 rate (its ticks advance no game time) so the UI,
// real-time waits and input go on. A frame never runs more than `MaxTicks(speed)`: a machine
// that cannot keep up (or a stall) slows the game down instead of jumping it forward.
//
//   FramePacer pacer;
//   int n = pacer.TicksFor(now - last, Time::speed(), Time::timeScale() <= 0, input_waiting);
//   for (int i = 0; i < n; ++i) world.Step(FramePacer::kTick, i == n - 1 ? render : nullptr);
#pragma once

#include <cstdint>
#include <functional>

namespace td {

class World;

class FramePacer {
public:
    static constexpr float kTick = 1.0f / 60.0f;
    // A quarter of a second of real time at that speed.
    static int MaxTicks(float speed);

    // Ticks to run for a frame `realSeconds` after the last one. `input_waiting`: a key or a
    // pointer event waits for a tick, so a frame that would run none runs one (borrowed from
    // the next frames) rather than lose the key press.
    int TicksFor(double realSeconds, float speed, bool paused, bool input_waiting = false);

    // Whether the cap cut ticks in most of the last second's frames.
    bool falling_behind() const { return behind_score_ > kBehindThreshold; }
    // Ticks given up since the start (game time the machine could not keep up with).
    int64_t dropped_ticks() const { return dropped_; }

private:
    static constexpr int kBehindThreshold = 30;
    double owed_ = 0;  // ticks owed, fractional
    int64_t dropped_ = 0;
    int behind_score_ = 0;
};

// One drawn frame on `world`: the ticks `pacer` gives for `realSeconds` at the current speed and
// pause, `before_tick` just before each (where recorded inputs go in), `render` in the last one
// (or on its own when no tick runs). Key presses are seen by the first tick only. With
// `last_frame` >= 0 no tick runs past that world frame. Returns the ticks run.
int StepFrame(World& world, FramePacer& pacer, double realSeconds, const std::function<void()>& before_tick,
              const std::function<void()>& render, int64_t last_frame = -1);

}  // namespace td
