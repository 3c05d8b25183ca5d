// Small generated textures the models and effects share: soft blobs for shadows and glows,
// puffs for smoke and gas, a sparkle, a ring, the meadow around the board, and digit labels.
// Each is made once and shared.
#pragma once

#include "engine/Texture.h"

namespace td {

class ArtTextures {
public:
    // White with a round alpha falling off from the centre (shadows, glows, highlights).
    static TexturePtr SoftDisc();
    // A cloudy puff, soft edged (smoke, dust, gas).
    static TexturePtr Puff();
    // A four-pointed glint (sparkles, star bursts).
    static TexturePtr Sparkle();
    // A thin bright ring with a faint fill (range discs, shock waves).
    static TexturePtr Ring();
    // The meadow beyond the field: large, soft and low in detail.
    static TexturePtr Meadow();
    // A round badge with the number (1 to 10) in the middle, white on transparent.
    static TexturePtr Digits(int number);
};

}  // namespace td
