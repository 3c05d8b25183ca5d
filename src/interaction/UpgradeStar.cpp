/*
 * Makes the star button a toggle on click_floor_bhv, the board's shared click mode. Nothing
 * happens unless both the player and the game state exist.
 */
#include "interaction/UpgradeStar.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "interaction/CardComposeManager.h"

namespace td {

void UpgradeStar::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_upgrade_star(); });
}

void UpgradeStar::btn_upgrade_star() {
    Player* player = Player::Instance.get();
    GameState* gs = GameState::Instance.get();
    if (!player || !gs) return;
    // Already in star mode: the player object ends it, and returning here keeps the panel from
    // being shown again.
    if (gs->click_floor_bhv == ClickFloorBehavior::UpgradeStar) {
        player->CancelDelMonster();
        return;
    }
    if (CardComposeManager* compose = CardComposeManager::Instance.get()) compose->Show();
    gs->click_floor_bhv = ClickFloorBehavior::UpgradeStar;
    player->HighLightTowerCube_maxlevel();
}

}  // namespace td
