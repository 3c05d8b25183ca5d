/*
 * Turns the run's buttons into time scale changes and calls to other screens. Start attaches the
 * listeners and then shows GameBoot, so a run opens there; GameReStart returns to the same point.
 * The menu and restart buttons only open a panel, which handles the pause itself.
 */
#include "screens/PlayerManager.h"

#include "board/GameBoot.h"
#include "board/Player.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "screens/MessageBoxQuit.h"
#include "screens/SettingPanelManager.h"

namespace td {

void PlayerManager::Remap(const Remapper& r) {
    r(btn_start);
    r(btn_restart);
    r(btn_stop);
    r(btn_menu);
}

void PlayerManager::Start() {
    if (btn_start) btn_start->onClick.AddListener([this] { GameStart(); });
    if (btn_stop) btn_stop->onClick.AddListener([this] { GameStop(); });
    if (btn_restart) btn_restart->onClick.AddListener([this] { btn_restart_click(); });
    if (btn_menu) btn_menu->onClick.AddListener([this] { GameMenu(); });
    if (GameBoot* boot = GameBoot::Instance.get()) boot->Show();
}

void PlayerManager::GameStart() { Time::SetTimeScale(1); }

void PlayerManager::GameStop() { Time::SetTimeScale(0); }

void PlayerManager::GameReStart() {
    Time::SetTimeScale(1);
    // Time runs again before the boot screen is shown, as a run ended while paused would otherwise
    // leave it at 0.
    if (GameBoot* boot = GameBoot::Instance.get()) boot->Show();
}

void PlayerManager::GameResurrection() {
    Time::SetTimeScale(1);
    // Unlike GameReStart this does not go back to GameBoot: the current run goes on with the
    // player revived.
    if (Player* player = Player::Instance.get()) player->Resurrection();
}

void PlayerManager::GameMenu() {
    if (SettingPanelManager* settings = SettingPanelManager::Instance.get()) settings->Show();
}

// Restarting a run ends it: the confirmation's OK goes through the settlement.
void PlayerManager::btn_restart_click() {
    if (MessageBoxQuit* confirm = MessageBoxQuit::Instance.get()) confirm->Show();
}

}  // namespace td
