/*
 * Mirrors the rewarded video service by polling it every frame. LateUpdate raises or hides the
 * dialog when the service enters or leaves Showing, then refreshes the bar and the seconds. The
 * close button only tells the service; the dialog goes down once a poll finds the state changed.
 */
#include "ads/RewardedVideoScreen.h"

#include "ads/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "core/DialogRect.h"

#include <cmath>

namespace td {

void RewardedVideoScreen::Remap(const Remapper& r) {
    r(txt_seconds);
    r(img_progress);
    r(btn_close);
}

void RewardedVideoScreen::Start() {
    if (btn_close) btn_close->onClick.AddListener([this] { btn_close_click(); });
    // LateUpdate acts only on a change, so the dialog must start hidden to match shown_.
    SetDialogShown(gameObject(), false);
}

void RewardedVideoScreen::btn_close_click() {
    if (RewardedVideoService* service = RewardedVideoService::Instance.get()) service->CloseRewardedVideo();
}

// After the service's frame step, so the countdown never shows a video that has just ended.
void RewardedVideoScreen::LateUpdate() {
    RewardedVideoService* service = RewardedVideoService::Instance.get();
    const bool showing = service && service->state() == RewardedVideoService::State::Showing;
    if (showing != shown_) {
        shown_ = showing;
        SetDialogShown(gameObject(), showing);
        // No countdown reaches -1, so the text is rewritten even if the last video stopped on the
        // same second.
        seconds_shown_ = -1;
    }
    if (!showing) return;
    if (img_progress) img_progress->fill_amount = service->ShowProgress();
    // Rounded up: 4.2 seconds left reads 5.
    const int seconds = static_cast<int>(std::ceil(service->SecondsLeft()));
    if (seconds == seconds_shown_ || !txt_seconds) return;
    seconds_shown_ = seconds;
    LocalizationService* lang = LocalizationService::Instance.get();
    txt_seconds->text = lang ? FormatText(lang->GetTextByKey("video_countdown"), seconds) : std::to_string(seconds);
    if (lang) txt_seconds->font = lang->GetFont();
}

}  // namespace td
