#include "interaction/HammerCard.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"

namespace td {

void HammerCard::Remap(const Remapper& r) {
    CardBase::Remap(r);
    r(txt_coin);
}

void HammerCard::Start() {
    card_coin = GameState::GetTowerPayCoin(tower_def);
    if (txt_coin) txt_coin->text = std::to_string(card_coin);
    ShowFreeUses();
    CardBase::Start();
}

void HammerCard::btn_card_click() {
    if (!active) return;
    GameState* gs = GameState::Instance.get();
    Player* player = Player::Instance.get();
    if (!gs || !player) return;
    if (gs->click_floor_bhv == ClickFloorBehavior::UpdateItem && gs->select_card == gameObject()) {
        player->CancelSelectCard();
        return;
    }
    player->ResetClickFloor();
    gs->click_floor_bhv = ClickFloorBehavior::UpdateItem;
    gs->select_card = gameObject();
    Select();
    player->HighLightUpdateCube();
}

// The count of a hammer card is not a number of cards; the inventory keeps its free uses.
void HammerCard::SetCount(int) {}

void HammerCard::AddCount() {
    ShowFreeUses();
    if (animator) animator->SetTrigger("add_count");
}

int HammerCard::FreeUses(NodeDef hammer) {
    GameState* gs = GameState::Instance.get();
    if (!gs) return 0;
    auto it = gs->cards.find(hammer);
    return it == gs->cards.end() ? 0 : it->second;
}

void HammerCard::AddFreeUses(NodeDef hammer, int uses) {
    if (GameState* gs = GameState::Instance.get()) gs->cards[hammer] = FreeUses(hammer) + uses;
}

bool HammerCard::PayUse() {
    if (FreeUses(tower_def) > 0) {
        AddFreeUses(tower_def, -1);
        ShowFreeUses();
        return true;
    }
    CoinManager* wallet = CoinManager::Instance.get();
    return wallet && wallet->DiffCoin(card_coin);
}

void HammerCard::ShowFreeUses() {
    const int uses = FreeUses(tower_def);
    if (txt_card_count) txt_card_count->text = uses > 0 ? "x " + std::to_string(uses) : "";
}

}  // namespace td
