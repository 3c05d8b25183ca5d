#include "screens/PlayerManager.h"

#include "board/GameBoot.h"
#include "board/Player.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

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
    if (GameBoot* boot = GameBoot::Instance.get()) boot->Show();
}

void PlayerManager::GameResurrection() {
    Time::SetTimeScale(1);
    if (Player* player = Player::Instance.get()) player->Resurrection();
}

// The settings panel and the quit confirmation come with the dialogs; until then the buttons
// that open them do nothing.
void PlayerManager::GameMenu() {}

void PlayerManager::btn_restart_click() {}

}  // namespace td
