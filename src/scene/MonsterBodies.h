// Builds the three monster bodies (bear, bunny, cat) and the marker templates the monster
// generator dresses them with.
//
// A body's root holds "model" (the turning pivot, with the animation state machine), "Mesh"
// with the body renderer ("Mesh/Bear", "Mesh/Bunny", "Mesh/Cat") and the face ("Mesh/Face01"),
// and the bone chain "Root_M/..." whose three locators each hold three accessories, of which the
// generator keeps one.
#pragma once

#include "scene/GameData.h"

namespace td {

class MakeAnimalManager;

class MonsterBodies {
public:
    static void Build(MakeAnimalManager& maker, const GameData& data);
};

}  // namespace td
