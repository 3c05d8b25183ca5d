/*
 * Turns uneven real frame times into whole fixed ticks and steps the world by them. Time too short
 * for a tick is carried over, time beyond a cap is dropped, and drawing is asked for at most once
 * per call.
 */
#include "engine/FramePacer.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace td {

int FramePacer::MaxTicks(float speed) { return std::max(1, static_cast<int>(std::ceil(std::max(speed, 1.0f) * 15.0f))); }

int FramePacer::TicksFor(double realSeconds, float speed, bool paused, bool input_waiting) {
    const float rate = paused ? 1.0f : std::max(speed, 0.0f);
    owed_ += std::max(realSeconds, 0.0) / kTick * rate;
    // The small margin lets a sum that rounding left just under a whole tick count as one.
    int ticks = static_cast<int>(std::floor(owed_ + 1e-9));
    const int cap = MaxTicks(rate);
    const bool capped = ticks > cap;
    if (capped) {
        dropped_ += ticks - cap;
        ticks = cap;
        owed_ = 0;
    } else {
        owed_ -= ticks;
    }
    // Waiting input gets a tick at once, borrowed from later time: 0.4 owed becomes -0.6.
    if (ticks == 0 && input_waiting) {
        ticks = 1;
        owed_ -= 1;  // paid back by the next frames
    }
    behind_score_ = std::clamp(behind_score_ + (capped ? 2 : -1), 0, 2 * kBehindThreshold);
    return ticks;
}

int StepFrame(World& world, FramePacer& pacer, double realSeconds, const std::function<void()>& before_tick,
              const std::function<void()>& render, int64_t last_frame) {
    const bool paused = world.time.scale <= 0;
    int ticks = pacer.TicksFor(realSeconds, world.time.speed, paused, world.HasQueuedInput() || Input::anyKeyDown());
    // Stops at last_frame: with 3 frames left and 5 ticks due, 3 run.
    if (last_frame >= 0) ticks = static_cast<int>(std::clamp<int64_t>(last_frame - world.time.frame, 0, ticks));
    for (int i = 0; i < ticks; ++i) {
        if (before_tick) before_tick();
        world.Step(FramePacer::kTick, i == ticks - 1 ? render : nullptr);
        Input::NewFrame();  // a press is one tick's news, not every tick's of this frame
    }
    if (ticks == 0 && render) render();
    return ticks;
}

}  // namespace td
