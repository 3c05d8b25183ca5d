/*
 * Keeps the keys in time order as they are added, so evaluation can binary-search the pair around
 * a time and blend between them.
 */
#include "presentation/AnimationCurve.h"

#include <algorithm>

namespace td {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key whose time is already present goes after the earlier ones, so duplicates keep their
    // insertion order.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks above leave t strictly between the first and last times, so both next and
    // next - 1 are real keys.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // s runs 0 to 1 across the pair, so slopes per unit of time are multiplied by span below.
    const float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.out_tangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.in_tangent;
}

}  // namespace td
