// The one seedable random generator of the game. Same seed, same sequence, on every platform
// (the generator and the range mapping are our own, not the standard library's).
//
//   Random::Range(0, 3)        // 0, 1 or 2: integers from [a, b)
//   Random::Range(0.0f, 1.0f)  // floats from [a, b]
#pragma once

#include <array>
#include <cstdint>

namespace td {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform integer from [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform float from [a, b] (either order).
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }
    // The whole state, so a recorded run can start again from exactly where it began.
    std::array<uint64_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(const std::array<uint64_t, 4>& s) { s_[0] = s[0], s_[1] = s[1], s_[2] = s[2], s_[3] = s[3]; }

private:
    uint64_t s_[4];
};

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static RandomGenerator& Generator();
};

}  // namespace td
