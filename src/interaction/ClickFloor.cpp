#include "interaction/ClickFloor.h"

#include "board/FindPath.h"
#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/ClickLog.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"
#include "interaction/CardComposeManager.h"
#include "interaction/HammerCard.h"
#include "interaction/StarRule.h"
#include "interaction/TowerCountManager.h"
#include "screens/MessageBoxForm.h"

#include <algorithm>

namespace td {

namespace {

constexpr float kWorldPerPixel = 0.01f;

AStarNode& Cell(int x, int y) {
    return GameState::Instance->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

bool IsTowerCell(const AStarNode& n) { return StarRule::HoldsTower(n.value); }

// The selected card, when it still exists.
CardBase* SelectedCard() {
    GameObject* obj = GameState::Instance->select_card.get();
    return obj && !obj->IsDestroying() ? obj->GetComponent<CardBase>() : nullptr;
}

// A card other than a rock may not take the board past the tower limit.
bool OverTowerLimit(const CardBase& card) {
    TowerCountManager* counts = TowerCountManager::Instance.get();
    if (card.tower_def == NodeDef::RockTower || !counts) return false;
    if (counts->GetTowerCount() < TowerCountManager::max_tower_count) return false;
    MessageBoxForm::Prompt("max_tower_tip", std::to_string(TowerCountManager::max_tower_count));
    return true;
}

// A removed tower still counting down is no tower to upgrade or merge: say so, as the other
// refusals that are not plain misses do.
bool RefusedAsWreck(const ChrP1& tower) {
    if (!tower.is_death) return false;
    MessageBoxForm::Prompt("wreck_tip");
    return true;
}

void HidePanels() {
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->Hide();
    if (CardComposeManager* compose = CardComposeManager::Instance.get()) compose->Hide();
}

void EndMode(bool abandon_merge) {
    Player::Instance->CancelDelMonster();
    GameState::Instance->click_floor_bhv = ClickFloorBehavior::SelectItem;
    if (abandon_merge)
        if (CardComposeManager* compose = CardComposeManager::Instance.get()) compose->Hide();
}

}  // namespace

Vector2 ClickFloor::ConstraintPointInMatrix(const Rect& rect, Vector2 p) {
    return Vector2(std::clamp(p.x, rect.x, rect.x + rect.width), std::clamp(p.y, rect.y, rect.y + rect.height));
}

void ClickFloor::OnPointerClick(PointerEventData& e) {
    if (is_drag) return;
    ClickLog::Note(ClickLog::Kind::Floor, gameObject(), &e);
    MouseClick(e.pointerPressRaycast.worldPosition);
}

void ClickFloor::OnBeginDrag(PointerEventData& e) {
    is_drag = true;
    if (Camera* cam = Camera::main()) camera_down_point = cam->transform()->position();
    down_point = e.position;
}

void ClickFloor::OnDrag(PointerEventData& e) {
    Camera* cam = Camera::main();
    GameState* gs = GameState::Instance.get();
    if (!cam || !gs) return;
    const Vector2 delta = (e.position - down_point) * kWorldPerPixel;
    const Vector2 target(camera_down_point.x - delta.x, camera_down_point.z - delta.y);
    const Vector2 p = ConstraintPointInMatrix(gs->camera_rect, target);
    const Vector3 now = cam->transform()->position();
    const Vector3 next(p.x, now.y, p.y);
    if (next != now) cam->transform()->SetPosition(next);
}

void ClickFloor::OnEndDrag(PointerEventData&) { is_drag = false; }

void ClickFloor::MouseClick(Vector3 world) {
    GameState* gs = GameState::Instance.get();
    Player* player = Player::Instance.get();
    if (!gs || !player) return;
    const float fx = world.x + 4.5f, fz = world.z + 0.5f;
    const int index_x = static_cast<int>(fx), index_y = static_cast<int>(fz);
    if (fx < 0 || fz < 0 || index_x > 18 || index_y > 18) {
        player->CancelDelMonster();
        player->CancelSelectCard();
        return;
    }
    switch (gs->click_floor_bhv) {
        case ClickFloorBehavior::AddItem:
            if (IsTowerCell(Cell(index_x, index_y)))
                UpdateTower(index_x, index_y);
            else
                AddItem(index_x, index_y);
            player->CancelSelectCard();
            gs->click_floor_bhv = ClickFloorBehavior::SelectItem;
            break;
        case ClickFloorBehavior::DelItem:
            DelItem(index_x, index_y);
            EndMode(false);
            break;
        case ClickFloorBehavior::SelectItem: SelectItem(index_x, index_y); break;
        case ClickFloorBehavior::UpdateItem:
            UpdateCore(index_x, index_y);
            EndMode(false);
            break;
        case ClickFloorBehavior::UpgradeStar:
            if (!UpdateTowerStar(index_x, index_y)) EndMode(true);
            break;
        case ClickFloorBehavior::AddMaterial:
            if (!AddMaterial(index_x, index_y)) EndMode(true);
            break;
    }
}

bool ClickFloor::PathStaysOpen(int index_x, int index_y) {
    GameState* gs = GameState::Instance.get();
    FindPath* finder = FindPath::Instance.get();
    AStarNode& cell = Cell(index_x, index_y);
    const NodeDef before = cell.value;
    cell.value = NodeDef::AcidTower1;
    bool open = true;
    for (AStarNode* start : gs->grid_start)
        if (!finder || finder->FindingPath(start, gs->grid_end).empty()) {
            open = false;
            break;
        }
    cell.value = before;
    return open;
}

void ClickFloor::AddItem(int index_x, int index_y) {
    GameState* gs = GameState::Instance.get();
    if (Cell(index_x, index_y).value != NodeDef::Empty) return;
    const bool path_open = PathStaysOpen(index_x, index_y);
    if (gs->select_tower) {
        if (ChrP1* tower = gs->select_tower->GetComponent<ChrP1>()) tower->UnSelect();
        gs->select_tower = nullptr;
    }
    CardBase* card = SelectedCard();
    if (!card) return;
    // Mines lie on the road and are walked over, so they never cut a route.
    if (!path_open && !StarRule::IsMine(card->tower_def)) return;
    if (OverTowerLimit(*card)) return;
    if (card->GetCount() <= 0) return;
    card->DiffCount();
    const AStarNode node(card->tower_def, index_x, index_y);
    Player::Instance->AddItemP1(node, 1, StarRule::StarOfTier(Player::GetTowerTowerRarity(card->tower_def)));
}

void ClickFloor::UpdateTower(int index_x, int index_y) {
    CardBase* card = SelectedCard();
    if (!card || OverTowerLimit(*card)) return;
    if (ChrP1* old = Cell(index_x, index_y).script.get()) old->Death(true, true);
    AddItem(index_x, index_y);
}

void ClickFloor::DelItem(int index_x, int index_y) {
    AStarNode& cell = Cell(index_x, index_y);
    if (!IsTowerCell(cell) || !cell.obj) return;
    if (ChrP1* tower = cell.obj->GetComponent<ChrP1>()) tower->Death(true, false);
}

void ClickFloor::SelectItem(int index_x, int index_y) {
    GameState* gs = GameState::Instance.get();
    AStarNode& cell = Cell(index_x, index_y);
    auto unselect = [gs] {
        if (gs->select_tower)
            if (ChrP1* tower = gs->select_tower->GetComponent<ChrP1>()) tower->UnSelect();
    };
    if (cell.value == NodeDef::Empty) {
        unselect();
        gs->select_tower = nullptr;
        HidePanels();
    } else if (IsTowerCell(cell) && cell.script) {
        unselect();
        cell.script->Select();
        gs->select_tower = cell.obj;
    } else {
        HidePanels();
    }
}

void ClickFloor::UpdateCore(int index_x, int index_y) {
    AStarNode& cell = Cell(index_x, index_y);
    if (!IsTowerCell(cell) || !cell.script) return;
    CardBase* card = SelectedCard();
    auto* hammer = dynamic_cast<HammerCard*>(card);
    if (!hammer || RefusedAsWreck(*cell.script)) return;
    if (hammer->PayUse())
        cell.script->UpdateCoreFunc(hammer->core_type);
    else
        MessageBoxForm::Prompt("LackCoin");
}

bool ClickFloor::UpdateTowerStar(int index_x, int index_y) {
    AStarNode& cell = Cell(index_x, index_y);
    ChrP1* tower = IsTowerCell(cell) ? cell.script.get() : nullptr;
    if (!tower || RefusedAsWreck(*tower) || tower->level != 10 || tower->star == Star::Star5) return false;
    const NodeDef def = Player::GetMonsterCardDef(tower->detail_def, StarRule::TierForNextStar(tower->star));
    if (Player::GetSaveIsEnable(def)) {
        if (CardComposeManager* compose = CardComposeManager::Instance.get()) {
            compose->SetUpgradeTower(tower);
            return true;
        }
        return false;
    }
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->ShowUnlock(def);
    return false;
}

bool ClickFloor::AddMaterial(int index_x, int index_y) {
    AStarNode& cell = Cell(index_x, index_y);
    ChrP1* tower = IsTowerCell(cell) ? cell.script.get() : nullptr;
    CardComposeManager* compose = CardComposeManager::Instance.get();
    if (!tower || !compose || !compose->upgrade_tower || RefusedAsWreck(*tower) || tower->level != 10) return false;
    if (tower->star != compose->upgrade_tower->star || compose->Contains(tower)) return false;
    compose->AddMaterial(tower);
    return true;
}

}  // namespace td
