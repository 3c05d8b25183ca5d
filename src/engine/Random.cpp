/*
 * Turns a 64-bit seed into a repeatable sequence of integers and floats. Seed fills the four state
 * words, NextU64 steps them, and the Range overloads map its output to an interval. The static
 * Random calls use the current world's generator, so the world decides which sequence they
 * advance.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace td {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix advances the local `seed` on each call. Even seed 0 thus avoids an all-zero state,
    // which xoshiro could never leave.
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t RandomGenerator::NextU64() {
    auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    // For [-2, 3) the span is 5, so a remainder of 4 gives 2.
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float RandomGenerator::Range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive so both ends can come up.
    uint64_t r = NextU64() % ((1ull << 24) + 1);
    float t = static_cast<float>(r) / static_cast<float>(1ull << 24);
    return a + (b - a) * t;
}

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }
int Random::Range(int a, int b) { return Generator().Range(a, b); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
float Random::value() { return Generator().Value(); }
RandomGenerator& Random::Generator() { return World::Current().random; }

}  // namespace td
