// The board's fixed scenery, in board-local cells (cell (x, y) at (x, 0, y)): the meadow
// around the field, the wooden frame of the field, hedges with the three entrances, trees,
// the arch of the main entrance, the two side doors and the cottage on the end cell.
//
//   BoardModels::BuildBorder(world, boardParent);
//   GameObject* door1 = BoardModels::BuildDoor(world, boardParent, "door1", {0, 7}, +1);
//   door1->GetComponent<Animator>()->SetBool("open", true);   // swings open
//   BoardModels::BuildEndMarker(world, boardParent, {14, 3});
#pragma once

#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>

namespace td {

class BoardModels {
public:
    // Ground, frame, hedges, paths and trees; the main entrance's arch at (5, 18) included.
    static GameObject* BuildBorder(World& world, Transform* boardParent);
    // A double door in the hedge at an entrance cell on the left (inward = +1, opening toward
    // +x) or right (inward = -1) edge. It has an Animator with the bool "open" and a DoorPose;
    // it starts shut.
    static GameObject* BuildDoor(World& world, Transform* boardParent, const std::string& name, Vector2 cell, int inward);
    // The cottage monsters walk into, on the end cell.
    static GameObject* BuildEndMarker(World& world, Transform* boardParent, Vector2 cell);
    // The doors' controller: states "Closed" and "Open" on the bool "open".
    static AnimatorControllerPtr DoorController();
};

}  // namespace td
