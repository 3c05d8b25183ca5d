/*
 * Offers one continuation per run in exchange for a rewarded video. Show either pauses the game
 * behind the dialog or goes directly to the settlement; the video's reward callback revives the
 * run, marks the offer as used and resumes play.
 */
#include "screens/GameOver.h"

#include "ads/admobdemo1.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "core/DialogRect.h"
#include "screens/PlayerManager.h"
#include "waves/DayManager.h"

namespace td {

void GameOver::Remap(const Remapper& r) {
    r(btn_ads);
    r(btn_restart);
    r(btn_quit);
    r(text_test);
}

void GameOver::Start() {
    if (btn_ads) btn_ads->onClick.AddListener([this] { btn_ads_click(); });
    if (btn_restart) btn_restart->onClick.AddListener([this] { btn_restart_click(); });
    if (btn_quit) btn_quit->onClick.AddListener([this] { btn_quit_click(); });
    if (!ad) ad = std::make_shared<admobdemo1>();
    ad->Start();
    // The ad object is shared and may outlive this screen, so the callback holds a Ref and tests
    // it instead of capturing the bare pointer.
    ad->AdRewardSuccessCallback.push_back([self = Ref<GameOver>(this)] {
        if (self) self->onRewardedVideoEvent();
    });
}

void GameOver::Update() {
    if (ad) ad->Update();
}

void GameOver::Show() {
    if (is_show || !ad || !ad->IsReady()) {
        if (DayManager* days = DayManager::Instance.get()) days->GameSettlementShow();
        return;
    }
    SetDialogShown(gameObject(), true);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
}

void GameOver::Hide() {
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

bool GameOver::IsShown() const { return IsDialogShown(gameObject()); }

void GameOver::onRewardedVideoEvent() {
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameResurrection();
    // From now on Show leads to the settlement, until ResetStatus clears the flag.
    is_show = true;
    Hide();
}

void GameOver::btn_ads_click() {
    if (ad && ad->IsReady()) ad->ShowAd();
}

void GameOver::btn_restart_click() {
    // Hide also calls GameStart, so the pause is lifted before the restart begins.
    Hide();
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameReStart();
}

void GameOver::btn_quit_click() { Application::Quit(); }

}  // namespace td
