// The towers' models: eleven families in three tiers each, and the rock.
//
// Each family has a shape that tells it at a glance — crossbow, gatling barrels, mortar tube,
// acid flask, tesla coil, plasma emitter, gauss rails, rocket pods, a flat mine, a radar dish,
// a floating crystal — in its palette colours; higher tiers stand taller on a grander plinth
// with more barrels, coils or gold. Everything fits in one cell (at most 0.9 wide).
//
//   TowerModel m = BuildTowerModel(world, towerRoot->transform(), 18);   // GatlingTower1
//   chr->gun_head = m.head;       // "model/.../head": turns toward the target (+z is its aim)
//   chr->shell_pos = m.muzzle;    // "muzzle" under the head, at the barrel's tip
//   gatling->barrel = m.barrel;   // spins about its own z axis
//
// Under `parent` it creates "model" (all drawn parts), "shadow" (a soft disc under the tower
// whose "_Color" the star grade sets) and "minimap" (a flat marker on the "minimap" layer whose
// "_Color" the level sets). The rock's "model" is what the game turns at random.
#pragma once

#include "engine/GameObject.h"
#include "engine/World.h"

#include <vector>

namespace td {

struct TowerModel {
    GameObject* model = nullptr;
    GameObject* head = nullptr;     // null for the rock
    GameObject* muzzle = nullptr;   // the first launch point
    GameObject* barrel = nullptr;   // gatling only
    std::vector<GameObject*> launchers;  // every launch point: "muzzle", "muzzle2", ...
    GameObject* shadow = nullptr;
    GameObject* minimap = nullptr;
};

// A tower family member (9 to 105) or the rock (106). Other values build nothing (all null).
TowerModel BuildTowerModel(World& world, Transform* parent, int nodeDef);

// The layer name the minimap camera draws.
inline constexpr const char* kMinimapLayer = "minimap";

}  // namespace td
