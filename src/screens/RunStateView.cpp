#include "screens/RunStateView.h"

#include "audio/SoundManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "interaction/Hotkeys.h"

#include <algorithm>
#include <cmath>

namespace td {

void RunStateView::Remap(const Remapper& r) {
    r(stop_face);
    r(start_face);
    r(paused_mark);
    r(heart_counter);
    r(heart_text);
    r(edge);
    r(cue_source);
}

void RunStateView::Start() {
    if (heart_text) heart_colour = heart_text->color;
    if (const CoinManager* wallet = CoinManager::Instance.get()) last_hearts_ = wallet->GetHeart();
}

bool RunStateView::Paused() const { return Time::timeScale() == 0; }

void RunStateView::OnHearts(int hearts) {
    // A new run refills the hearts; only a loss is trouble.
    if (last_hearts_ >= 0 && hearts < last_hearts_) {
        pulse_left_ = kPulseSeconds;
        if (since_cue_ >= kCueGap && cue_source && heart_cue) {
            const SoundManager* sound = SoundManager::Instance.get();
            cue_source->PlayOneShot(heart_cue, sound ? std::min(1.0f, sound->sound_effect_volume * 1.6f) : 1);
            since_cue_ = 0;
            cues_ += 1;
        }
    }
    last_hearts_ = hearts;
}

void RunStateView::Update() {
    // Real time: the warnings keep their pace at every game speed and while paused.
    const float dt = Time::unscaledDeltaTime();
    since_cue_ += dt;
    const bool paused = Paused();
    if (stop_face) stop_face->color = paused ? paused_stop : running_stop;
    if (start_face) start_face->color = paused ? paused_start : running_start;
    // The mark is for the player's own pause; a screen that pauses the game says what it is.
    const Hotkeys* keys = Hotkeys::Instance.get();
    const bool marked = paused && (!keys || keys->PlayerPaused());
    if (paused_mark && paused_mark->activeSelf() != marked) paused_mark->SetActive(marked);

    const CoinManager* wallet = CoinManager::Instance.get();
    const int hearts = wallet ? wallet->GetHeart() : kFullHearts;
    if (hearts != last_hearts_) OnHearts(hearts);

    // The counter is touched only while it pulses and once when the pulse ends.
    if (pulse_left_ > 0) {
        pulse_left_ = std::max(0.0f, pulse_left_ - dt);
        const float k = pulse_left_ > 0 ? std::sin(3.14159265f * (1 - pulse_left_ / kPulseSeconds)) : 0;
        const float scale = 1 + 0.25f * k;
        if (heart_counter) heart_counter->transform()->SetLocalScale(Vector3(scale, scale, 1));
        if (heart_text) heart_text->color = Color::Lerp(heart_colour, heart_flash, k);
    }

    if (edge) {
        const bool low = LowHearts(hearts);
        if (edge->gameObject()->activeSelf() != low) edge->gameObject()->SetActive(low);
        if (low) {
            glow_time_ += dt;
            edge->color.a = 0.75f + 0.2f * std::sin(glow_time_ * 2 * 3.14159265f / 1.4f);
        }
    }
}

}  // namespace td
