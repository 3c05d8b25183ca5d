// Deterministic 2D noise for procedural textures: a hash, smooth value noise and its fractal
// sum. Pure functions of their inputs, so a picture is the same on every run and every tile
// of a picture agrees with its neighbours.
#pragma once

#include <cstdint>

namespace td {

class ArtNoise {
public:
    // Uniform in [0, 1) for an integer lattice point.
    static float Hash(int x, int y, uint32_t seed);
    // Smoothly interpolated lattice noise in [0, 1).
    static float Value(float x, float y, uint32_t seed);
    // Sum of `octaves` value noises, each twice as fine and half as strong; in [0, 1).
    static float Fbm(float x, float y, int octaves, uint32_t seed);
    static float SmoothStep(float edge0, float edge1, float x);
};

}  // namespace td
