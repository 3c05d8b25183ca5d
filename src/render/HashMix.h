// Folding values into a 64-bit hash, for the renderer's keys of what it keeps between frames
// (far pictures, still batches, the kept picture): a finaliser over both, so nearby inputs land
// far apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace td::hash {

inline uint64_t Mix(uint64_t h, uint64_t v) {
    uint64_t x = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The floats' bits, one after the other.
inline uint64_t MixFloats(uint64_t h, const float* f, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, f + i, sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

}  // namespace td::hash
