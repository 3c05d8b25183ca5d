/*
 * Inserts timed events into a clip, clamped and in time order, and turns away exact duplicates.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace td {

bool AnimationClip::AddEvent(AnimationEvent event) {
    float end = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
    event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, end) : 0.0f;
    // Compared after clamping: on a 1 s clip, times 1.5 and 2 count as equal.
    if (std::find(events_.begin(), events_.end(), event) != events_.end()) return false;
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return true;
}

}  // namespace td
