/*
 * Asks for the price of a star merge and carries the merge out once paid. Show pauses the game and
 * Hide resumes it, so the two have to stay paired. The merge itself belongs to CardComposeManager;
 * the tower passed to Show just sets the price.
 */
#include "screens/UpgradeMessageBox.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/CardComposeManager.h"
#include "interaction/CoinManager.h"
#include "core/DialogRect.h"
#include "screens/MessageBoxForm.h"
#include "screens/PlayerManager.h"

namespace td {

void UpgradeMessageBox::Remap(const Remapper& r) {
    r(btn_ok);
    r(btn_cancel);
    r(txt_coin);
    r(upgrade_tower);
}

void UpgradeMessageBox::Start() {
    if (btn_ok) btn_ok->onClick.AddListener([this] { btn_ok_click(); });
    if (btn_cancel) btn_cancel->onClick.AddListener([this] { btn_cancel_click(); });
}

void UpgradeMessageBox::Show(ChrP1* chr) {
    upgrade_tower = chr;
    SetDialogShown(gameObject(), true);
    coin = chr ? GameState::GetUpgradeCoin(chr->star) : 0;
    if (txt_coin) txt_coin->text = std::to_string(coin);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
}

void UpgradeMessageBox::Hide() {
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

bool UpgradeMessageBox::IsShown() const { return IsDialogShown(gameObject()); }

namespace {
// Shared by both ways out: clears the player's pending removal, returns floor clicks to selecting
// and hides the merge panel.
void EndFlow() {
    if (Player* player = Player::Instance.get()) player->CancelDelMonster();
    if (GameState* gs = GameState::Instance.get()) gs->click_floor_bhv = ClickFloorBehavior::SelectItem;
    if (CardComposeManager* compose = CardComposeManager::Instance.get()) compose->Hide();
}
}  // namespace

void UpgradeMessageBox::btn_ok_click() {
    CardComposeManager* compose = CardComposeManager::Instance.get();
    // A tower of the merge that was removed while the choice was open ends the merge unpaid.
    if (!compose || !compose->IsReady()) {
        btn_cancel_click();
        return;
    }
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet || wallet->GetCoin() < coin) {
        // Too few coins leaves the box open, the game paused and the merge pending, so the player
        // can still cancel.
        MessageBoxForm::Prompt("LackCoin");
        return;
    }
    wallet->DiffCoin(coin);
    // The merge runs before EndFlow, which hides the manager that performs it.
    compose->UpgradeStar();
    EndFlow();
    Hide();
}

void UpgradeMessageBox::btn_cancel_click() {
    EndFlow();
    Hide();
}

}  // namespace td
