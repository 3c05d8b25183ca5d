// The star merge: a tower at level 10 below the top star is raised one star by giving up as
// many other level-10 towers of the same star as its star number. The raised tower is rebuilt
// one star higher at level 1; every material tower becomes a rock in its cell.
//
// The flow: the star button shows the panel (mode UpgradeStar), a board tap chooses the tower
// (SetUpgradeTower, mode AddMaterial), further taps add material (AddMaterial) until enough are
// chosen, then the confirmation with the price opens (UpgradeMessageBox).
#pragma once

#include "engine/Singleton.h"

#include <array>
#include <vector>

namespace td {

class Animator;
class ChrP1;
class MaterialCard;

class CardComposeManager : public Singleton<CardComposeManager> {
    COMPONENT(CardComposeManager)
public:
    Ref<Animator> animator;  // "anim_state": 3 shows the panel, 4 hides it
    bool is_show = false;
    Ref<MaterialCard> upgrade_tower_card;
    std::vector<Ref<MaterialCard>> materialCards;
    Ref<ChrP1> upgrade_tower;
    std::array<Ref<ChrP1>, 5> upgrade_tower_material{};
    int material_max_count = 0;
    int material_index = 0;

    void Remap(const Remapper& r) override;
    void Update() override;

    // Brings the panel out, empty; a merge in progress is dropped.
    void Show();
    // Puts the panel away and drops its choices.
    void Hide();
    void ResetState();
    ChrP1* GetUpgradeTower() const;
    // Chooses the tower to raise, with no material chosen yet.
    void SetUpgradeTower(ChrP1* chr);
    void AddMaterial(ChrP1* chr);
    // chr stands on the cell of the tower being raised or of a material chosen so far.
    bool Contains(const ChrP1* chr) const;
    // The raised tower and every chosen material are still standing (none removed meanwhile).
    bool IsReady() const;
    // Carries the merge out.
    void UpgradeStar();
};

}  // namespace td
