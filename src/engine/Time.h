// Game time of the current World.
//
// deltaTime = real frame time (capped at maximumDeltaTime, 1/3 s) x timeScale x speed. A time
// scale of 0 pauses everything that runs on game time (frame steps using deltaTime, WaitForSeconds,
// delayed calls); realtimeSinceStartup and UI input go on. The speed is the player's fast-forward:
// pausing and resuming set the time scale and leave the speed alone, so a pause stays a pause at
// any speed.
#pragma once

#include <cstdint>

namespace td {

struct TimeState {
    double time = 0;                 // game seconds since start-up
    double realtime = 0;             // real seconds since start-up
    float delta = 0;                 // scaled frame time
    float unscaled_delta = 0;        // real frame time, capped
    float scale = 1;
    float speed = 1;                 // fast-forward multiplier on top of the time scale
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
