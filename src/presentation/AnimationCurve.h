// A key-framed curve of one value over time, as the floating numbers use for their rise and
// growth: cubic Hermite between keys, each key with its own in and out slopes, held at the
// first and last values outside the keys.
//
//   AnimationCurve rise{{0, 0}, {3, 40}};   // flat slopes: eases in and out
//   float h = rise.Evaluate(1.5f);          // 20
#pragma once

#include <initializer_list>
#include <vector>

namespace td {

struct Keyframe {
    float time = 0;
    float value = 0;
    float in_tangent = 0;   // slope arriving at the key
    float out_tangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Keys are kept sorted by time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    // 0 for a curve without keys.
    float Evaluate(float t) const;
    float LastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace td
