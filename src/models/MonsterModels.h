// The monsters' bodies: a round, cute bear, bunny and cat, with everything the monster
// generator dresses them from.
//
//   GameObject* bear = MonsterModels::BuildBody(world, templatesParent, MonsterKind::Bear);
//   manager->bear_character = bear;
//   manager->bear_mat = MonsterModels::BodyMaterials(MonsterKind::Bear);
//   manager->face_mat = MonsterModels::FaceMaterials();
//   manager->shadow = MonsterModels::BuildShadow(world, templatesParent);
//
// A body's root holds:
//   model            Animator (int "animation": 1 idle, 18 walk, 15 run, 11 attack, 6 death)
//                    and ProceduralPose; the game turns this toward where it walks
//   Mesh/<Kind>      the body (Mesh/Bear, Mesh/Bunny, Mesh/Cat): its material is the fur
//   Mesh/Face01      the face: its material is the expression
//   Root_M/...       limbs and the three attachment points:
//     Root_M/Spine1_M/Chest_M/Accessories_locator                          backpacks, scarves...
//     Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator       hats, horns, bows...
//     Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator   toys to wave
// Each attachment point holds all its choices as children (the first shown, the rest hidden);
// the generator keeps one. The body stands about 0.65 tall on its root's origin, facing +z.
#pragma once

#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace td {

enum class MonsterKind { Bear = 1, Bunny = 2, Cat = 3 };

class MonsterModels {
public:
    static GameObject* BuildBody(World& world, Transform* parent, MonsterKind kind);
    // "Bear", "Bunny", "Cat".
    static std::string KindName(MonsterKind kind);

    // Fur variants of a kind (four each), and the faces every kind shares (six).
    static std::vector<MaterialPtr> BodyMaterials(MonsterKind kind);
    static std::vector<MaterialPtr> FaceMaterials();
    // Names of the choices at each attachment point, in child order.
    static std::vector<std::string> BodyAccessories();
    static std::vector<std::string> HeadAccessories();
    static std::vector<std::string> Weapons();

    // Markers the generator adds to every monster: a soft shadow blob, and a dot on the
    // "minimap" layer.
    static GameObject* BuildShadow(World& world, Transform* parent);
    static GameObject* BuildMinimapMarker(World& world, Transform* parent);
    // A boss's health bar over its head: a "fill" shrinking from the right (TowerBadges::SetBarFill).
    static GameObject* BuildHealthBar(World& world, Transform* parent);

    // The bodies' shared controller: states "idle", "walk", "run", "attack", "death",
    // "throw", "roar".
    static AnimatorControllerPtr Controller();
};

}  // namespace td
