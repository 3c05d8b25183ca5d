#include "interaction/CardComposeManager.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "interaction/MaterialCard.h"
#include "screens/UpgradeMessageBox.h"

namespace td {

namespace {
bool Standing(const Ref<ChrP1>& t) { return t.Valid() && !t->is_death; }
}  // namespace

void CardComposeManager::Remap(const Remapper& r) {
    r(animator);
    r(upgrade_tower_card);
    r(materialCards);
    r(upgrade_tower);
    for (Ref<ChrP1>& m : upgrade_tower_material) r(m);
}

// Every merge starts from nothing: a choice left over from one that was abandoned would make
// the count of materials never meet the number needed.
void CardComposeManager::Show() {
    if (!is_show) {
        is_show = true;
        if (animator) animator->SetInteger("anim_state", 3);
    }
    ResetState();
}

void CardComposeManager::Hide() {
    if (!is_show) return;
    is_show = false;
    if (animator) animator->SetInteger("anim_state", 4);
    ResetState();
}

// The panel is out only while a merge is being chosen: whatever takes the board out of the
// merge's modes (a tap off the board, another card, the star button again, a new run) puts the
// panel away with its choices.
void CardComposeManager::Update() {
    if (!is_show) return;
    GameState* gs = GameState::Instance.get();
    if (gs && gs->click_floor_bhv != ClickFloorBehavior::UpgradeStar && gs->click_floor_bhv != ClickFloorBehavior::AddMaterial) Hide();
}

void CardComposeManager::ResetState() {
    upgrade_tower = nullptr;
    if (upgrade_tower_card) upgrade_tower_card->ResetCard();
    for (const Ref<MaterialCard>& slot : materialCards)
        if (slot) slot->ResetCard();
    upgrade_tower_material.fill(nullptr);
    material_max_count = 0;
    material_index = 0;
}

ChrP1* CardComposeManager::GetUpgradeTower() const { return upgrade_tower.get(); }

void CardComposeManager::SetUpgradeTower(ChrP1* chr) {
    ResetState();
    upgrade_tower = chr;
    if (upgrade_tower_card) upgrade_tower_card->SetTower(chr);
    if (Player* player = Player::Instance.get()) player->HighLightTowerCube_maxlevel(chr->star);
    if (GameState* gs = GameState::Instance.get()) gs->click_floor_bhv = ClickFloorBehavior::AddMaterial;
    material_max_count = static_cast<int>(chr->star);
    for (size_t i = static_cast<size_t>(material_max_count); i < materialCards.size(); ++i)
        if (materialCards[i]) materialCards[i]->LockCard();
}

void CardComposeManager::AddMaterial(ChrP1* chr) {
    if (material_index < 0 || static_cast<size_t>(material_index) >= upgrade_tower_material.size()) return;
    const auto i = static_cast<size_t>(material_index);
    upgrade_tower_material[i] = chr;
    if (i < materialCards.size() && materialCards[i]) materialCards[i]->SetTower(chr);
    material_index += 1;
    if (material_index == material_max_count)
        if (UpgradeMessageBox* box = UpgradeMessageBox::Instance.get()) box->Show(upgrade_tower.get());
}

bool CardComposeManager::Contains(const ChrP1* chr) const {
    if (!upgrade_tower || !chr) return false;
    if (chr->point == upgrade_tower->point) return true;
    for (int i = 0; i < material_index && static_cast<size_t>(i) < upgrade_tower_material.size(); ++i) {
        const Ref<ChrP1>& m = upgrade_tower_material[static_cast<size_t>(i)];
        if (m && m->point == chr->point) return true;
    }
    return false;
}

bool CardComposeManager::IsReady() const {
    if (!Standing(upgrade_tower) || material_index < material_max_count) return false;
    for (int i = 0; i < material_max_count; ++i)
        if (!Standing(upgrade_tower_material[static_cast<size_t>(i)])) return false;
    return true;
}

void CardComposeManager::UpgradeStar() {
    Player* player = Player::Instance.get();
    AStarNode* cell = upgrade_tower ? Player::BoardNode(upgrade_tower->point.x, upgrade_tower->point.y) : nullptr;
    if (!player || !cell || !IsReady()) return;
    ChrP1* raised = upgrade_tower.get();
    const Star next = static_cast<Star>(static_cast<int>(raised->star) + 1);
    const NodeDef kind = raised->detail_def;
    raised->Death(false, true);
    cell->value = kind;
    player->AddItemP1(*cell, 1, next);
    for (int i = 0; i < material_max_count; ++i) {
        ChrP1* m = upgrade_tower_material[static_cast<size_t>(i)].get();
        const AStarNode rock(NodeDef::RockTower, m->point.x, m->point.y);
        m->Death(false, true);
        player->AddItemP1(rock, 1, Star::Star1);
    }
}

}  // namespace td
