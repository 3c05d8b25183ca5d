/*
 * Toggles the board's removal mode, which lives in the shared GameState rather than in this
 * button.
 */
#include "screens/DelMonster.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace td {

void DelMonster::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

void DelMonster::btn_click() {
    Player* player = Player::Instance.get();
    GameState* gs = GameState::Instance.get();
    if (!player || !gs) return;
    if (gs->click_floor_bhv == ClickFloorBehavior::DelItem) {
        player->CancelDelMonster();
        return;
    }
    // The reset runs before the mode is set, so nothing it resets can undo DelItem.
    player->ResetClickFloor();
    gs->click_floor_bhv = ClickFloorBehavior::DelItem;
    player->HighLightTowerCube();
}

}  // namespace td
