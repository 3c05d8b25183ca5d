// Hands the monster generator its bodies (bear, bunny, cat from the art library, with their fur
// and face materials and every accessory at the three attachment points), the shadow and
// minimap markers, the boss health bar and the default stat block.
//
// A body's root holds "model" (the turning pivot, with the Animator and the pose that follows
// it), "Mesh" with the body renderer ("Mesh/Bear", "Mesh/Bunny", "Mesh/Cat") and the face
// ("Mesh/Face01"), and "Root_M/..." with the limbs and the three attachment points.
#pragma once

#include "data/GameData.h"

namespace td {

class MakeAnimalManager;

class MonsterBodies {
public:
    static void Build(MakeAnimalManager& maker, const GameData& data);
};

}  // namespace td
