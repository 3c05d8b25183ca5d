// What the monsters wear and carry, one small model each, built under an attachment point in
// that point's frame (+z the body's front, +y up):
//   body (chest):  none, backpack, scarf, bow tie, bell collar, cape
//   head (crown):  none, party hat, top hat, horns, hair bow, crown, flower, propeller cap
//   weapon (hand): none, sword, lollipop, carrot, fork, balloon, flag, toy hammer
// "none" is an empty object, so some monsters go plain.
#pragma once

#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace td {

enum class AttachPoint { Body, Head, Weapon };

class MonsterAccessories {
public:
    static const std::vector<std::string>& Names(AttachPoint point);
    // Builds choice `index` of the point under `locator`; null for an index out of range.
    static GameObject* Build(World& world, Transform* locator, AttachPoint point, int index);
};

}  // namespace td
