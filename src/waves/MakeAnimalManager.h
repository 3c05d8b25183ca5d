// The monster generator: builds each round's monster at run time.
//
// It draws one of three bodies (bear, bunny, cat), keeps one random accessory at each of the
// three attachment points, gives the body and face a random material, adds the minimap and
// shadow markers and an AnimalBase with the default stat block. A boss is 1.5 times the size,
// carries a health bar and counts as a Boss. The result is an inert template under the board's
// copy holder; the day scheduler copies it for every monster of the round.
#pragma once

#include "data/GameData.h"
#include "engine/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace td {

class AnimalBase;
class ChrP2;
class Material;
using MaterialPtr = std::shared_ptr<Material>;

class MakeAnimalManager : public Singleton<MakeAnimalManager> {
    COMPONENT(MakeAnimalManager)
public:
    enum class CharacterType { Bear = 1, Bunny = 2, Cat = 3 };

    Ref<GameObject> minimap;
    Ref<GameObject> shadow;
    Ref<GameObject> hp_bar;
    Ref<GameObject> bear_character;
    Ref<GameObject> bunny_character;
    Ref<GameObject> cat_character;
    std::vector<MaterialPtr> face_mat;
    std::vector<MaterialPtr> bear_mat;
    std::vector<MaterialPtr> bunny_mat;
    std::vector<MaterialPtr> cat_mat;
    std::string bear_mat_path = "Mesh/Bear";
    std::string cat_mat_path = "Mesh/Cat";
    std::string bunny_mat_path = "Mesh/Bunny";
    std::string face_mat_path = "Mesh/Face01";
    std::string body_path = "Root_M/Spine1_M/Chest_M/Accessories_locator";
    std::string head_path = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator";
    std::string weapon_path = "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator";
    MonsterDefaults defaults;

    void Remap(const Remapper& r) override;

    GameObject* GetNormal();
    GameObject* GetBoss();
    void DefaultConfig(ChrP2* chr) const;

private:
    GameObject* RandomCharacter();
};

}  // namespace td
