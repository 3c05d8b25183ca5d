// The monsters' expressions, painted as transparent textures for the face patch on the front
// of the head: happy, cute, cross, surprised, sleepy and cheeky. Eyes sit in the upper half,
// blush on the cheeks and the mouth just under the nose (the nose itself is modelled).
#pragma once

#include "engine/Texture.h"

#include <string>

namespace td {

class MonsterFaces {
public:
    static constexpr int kCount = 6;
    static const char* Name(int expression);
    // The expression's texture (128 x 128, shared); expression taken modulo kCount.
    static TexturePtr Texture(int expression);
};

}  // namespace td
