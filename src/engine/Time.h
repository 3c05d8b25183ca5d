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

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float speed();
    static void SetSpeed(float speed);
    static float fixedDeltaTime();
    static int64_t frameCount();
};

}  // namespace td
