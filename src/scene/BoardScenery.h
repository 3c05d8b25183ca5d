// The board's scenery: the floor tiles the painter recolours (one per playing-field cell), the
// stone border with its three gates, the end house, the camera and the light.
#pragma once

#include "scene/GameData.h"

namespace td {

class DoorManager;
class GameObject;
class PaintTable;

class BoardScenery {
public:
    // Builds everything under `board` (the parent whose local (x, 0, y) is the centre of cell
    // (x, y)); the painter's tiles go under `painter`'s object.
    static void Build(GameObject* board, PaintTable& painter, DoorManager& doors, const GameData& data);
    static void BuildCamera();
};

}  // namespace td
