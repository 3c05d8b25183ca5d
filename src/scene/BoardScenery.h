// The board's scenery: the floor picture laid from its 225 tiles, the painter's see-through
// highlight tiles over it (one per playing-field cell), the meadow, frame and hedges with the
// main entrance's arch and the two side doors, the cottage on the end cell, and the camera with
// its bloom and the light.
//
// The camera starts over the near edge of the board looking down at it from the -z side, inside
// the rectangle the floor drag keeps it in (x 2..8, z 0.5..11.5), so the first drag moves it.
#pragma once

#include "engine/Math.h"

namespace td {

class DoorManager;
class GameObject;
class PaintTable;

class BoardScenery {
public:
    // Where the camera starts, its downward pitch and its vertical field of view at 1136 x 640:
    // the whole field, the three entrances and the end cell in view between the HUD bars.
    static constexpr Vector3 kCameraStart{5.0f, 19.5f, 1.0f};
    static constexpr float kCameraPitch = 70.5f;
    static constexpr float kFieldOfView = 55.0f;

    // Builds everything under `board` (the parent whose local (x, 0, y) is the centre of cell
    // (x, y)); the painter's tiles go under `painter`'s object.
    static void Build(GameObject* board, PaintTable& painter, DoorManager& doors);
    static void BuildCamera();
};

}  // namespace td
