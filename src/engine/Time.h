// Game time of the current World.
//
// deltaTime = the step's time (a fixed tick of 1/60 s; capped at maximumDeltaTime, 1/3 s) x
// timeScale. A time scale of 0 pauses everything that runs on game time (frame steps using
// deltaTime, WaitForSeconds, delayed calls); realtimeSinceStartup and UI input go on. The speed
// is the player's fast-forward: it never lengthens a step, it sets how many ticks the window runs
// per drawn frame (engine/FramePacer.h), so a run is the same game at any speed. Pausing and
// resuming set the time scale and leave the speed alone, so a pause stays a pause at any speed.
// realtimeSinceStartup adds up the steps' unscaled time, so it too follows the ticks.
#pragma once

#include <cassert>
#include <cstdint>

namespace td {

struct TimeState {
    double time = 0;                 // game seconds since start-up
    double realtime = 0;             // real seconds since start-up
    float delta = 0;                 // scaled frame time
    float unscaled_delta = 0;        // real frame time, capped
    float scale = 1;
    float speed = 1;                 // fast-forward: ticks per drawn frame, not their length
    float fixed_delta = 0.02f;
    float maximum_delta = 1.0f / 3.0f;
    int64_t frame = 0;
    bool in_fixed_step = false;
};

namespace internal {
// The time of the current World (World keeps it pointing there): the readers below are asked
// many times a frame by every walker, tower and animator, so they are a load, not a call.
extern TimeState* current_time;
}  // namespace internal

class Time {
public:
    static float deltaTime() { return T().in_fixed_step ? T().fixed_delta : T().delta; }
    static float unscaledDeltaTime() { return T().unscaled_delta; }
    static float time() { return static_cast<float>(T().time); }
    static double timeAsDouble() { return T().time; }
    static float realtimeSinceStartup() { return static_cast<float>(T().realtime); }
    static float timeScale() { return T().scale; }
    static void SetTimeScale(float scale) { T().scale = scale < 0 ? 0 : scale; }
    static float speed() { return T().speed; }
    static void SetSpeed(float speed) { T().speed = speed > 0 ? speed : 1; }
    static float fixedDeltaTime() { return T().fixed_delta; }
    static int64_t frameCount() { return T().frame; }

private:
    static TimeState& T() {
        assert(internal::current_time && "no World exists");
        return *internal::current_time;
    }
};

}  // namespace td
