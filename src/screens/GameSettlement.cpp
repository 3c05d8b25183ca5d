#include "screens/GameSettlement.h"

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "screens/DialogRect.h"
#include "screens/MainUIManager.h"
#include "screens/PlayerManager.h"

namespace td {

void GameSettlement::Remap(const Remapper& r) {
    r(txt_Checkpoint);
    r(txt_Tower);
    r(txt_Boss);
    r(btn_restart);
    r(btn_quit);
    r(btn_menu);
}

void GameSettlement::Start() {
    if (btn_restart) btn_restart->onClick.AddListener([this] { btn_restart_click(); });
    if (btn_quit) btn_quit->onClick.AddListener([this] { btn_quit_click(); });
    if (btn_menu) btn_menu->onClick.AddListener([this] { btn_menu_click(); });
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void GameSettlement::OnDestroy() {
    language_.Unsubscribe();
    Singleton<GameSettlement>::OnDestroy();
}

void GameSettlement::OnChangeLocalization() { LanguageSubscription::ApplyFont({txt_Checkpoint, txt_Tower, txt_Boss}); }

void GameSettlement::Show(int Checkpoint, int Tower, int Boss) {
    if (shown_) return;
    shown_ = true;
    SetDialogShown(gameObject(), true);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
    if (txt_Checkpoint) txt_Checkpoint->text = "+" + std::to_string(Checkpoint);
    if (txt_Tower) txt_Tower->text = "+" + std::to_string(Tower);
    if (txt_Boss) txt_Boss->text = "+" + std::to_string(Boss);
    if (CoinManager* wallet = CoinManager::Instance.get()) {
        wallet->AddGem(Checkpoint);
        wallet->AddGem(Tower);
        wallet->AddGem(Boss);
    }
}

void GameSettlement::Hide() {
    shown_ = false;
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

void GameSettlement::btn_restart_click() {
    Hide();
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameReStart();
}

void GameSettlement::btn_quit_click() { Application::Quit(); }

// The gems are paid already; the title screen's Play opens the level select again.
void GameSettlement::btn_menu_click() {
    Hide();
    World::Current().LoadScene(MainUIManager::kSceneName);
}

}  // namespace td
