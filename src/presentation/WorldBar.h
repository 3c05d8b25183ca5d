// A bar that floats in the world, over a boss or a wreck: a world-space canvas, `size` world
// units large, with a dark back and a front image that fills from the left.
//
//   Image* fill = WorldBar::Build(bar, {1.0f, 0.12f}, Color(0.9f, 0.2f, 0.2f));
//   fill->fill_amount = 0.5f;                          // half full
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace td {

class Image;

class WorldBar {
public:
    // Turns `obj` into the bar (children "back" and "fill"); returns the fill image.
    static Image* Build(GameObject* obj, Vector2 size, Color fill, Color back = Color(0.08f, 0.08f, 0.1f, 0.85f));
};

}  // namespace td
