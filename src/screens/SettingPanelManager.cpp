/*
 * Connects the panel's controls to the save record, the sound and the two stored switches. A
 * slider movement goes into the record first, is then heard through VolumeChanged, and starts a
 * countdown that Update runs down to a single save. Clearing the save is a small state machine on
 * clear_armed_until_, where -1 means not armed. Show and Hide pause and resume through
 * PlayerManager, so where there is none they leave time alone.
 */
#include "screens/SettingPanelManager.h"

#include "ads/RewardedVideoService.h"
#include "audio/SoundManager.h"
#include "core/GameState.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "interaction/CoinManager.h"
#include "language/LocalizedLabel.h"
#include "core/DialogRect.h"
#include "screens/MessageBoxQuit.h"
#include "screens/PlayerManager.h"
#include "waves/MixedWaves.h"

namespace td {

void SettingPanelManager::Remap(const Remapper& r) {
    r(sdr_sound_bg_volume);
    r(sdr_sound_effect_volume);
    r(btn_close);
    r(btn_exit);
    r(btn_clear_save);
    r(tog_video);
    r(tog_mixed_waves);
}

void SettingPanelManager::Start() {
    // The sliders take the recorded volumes before their listeners are attached.
    ShowRecordVolumes();
    if (sdr_sound_bg_volume)
        sdr_sound_bg_volume->onValueChanged.AddListener([this](float v) { sdr_sound_bg_volume_change(v); });
    if (sdr_sound_effect_volume)
        sdr_sound_effect_volume->onValueChanged.AddListener([this](float v) { sdr_sound_effect_volume_change(v); });
    if (btn_close) btn_close->onClick.AddListener([this] { btn_close_click(); });
    if (btn_exit) btn_exit->onClick.AddListener([this] { btn_exit_click(); });
    if (btn_clear_save) btn_clear_save->onClick.AddListener([this] { btn_clear_save_click(); });
    if (tog_video) {
        // --no-video decides for this run; the switch then shows off and cannot be changed.
        tog_video->SetIsOnWithoutNotify(RewardedVideoService::VideosEnabled());
        // The switch is set without notifying, so showing the current state does not store it as
        // the player's choice.
        tog_video->interactable = !RewardedVideoService::SwitchedOffForThisRun();
        tog_video->onValueChanged.AddListener([this](bool on) { tog_video_change(on); });
    }
    if (tog_mixed_waves) {
        // --mixed-waves decides for this run; the switch then shows on and cannot be changed.
        tog_mixed_waves->SetIsOnWithoutNotify(MixedWaves::Enabled());
        tog_mixed_waves->interactable = !MixedWaves::SwitchedOnForThisRun();
        tog_mixed_waves->onValueChanged.AddListener([this](bool on) { tog_mixed_waves_change(on); });
    }
}

void SettingPanelManager::ShowRecordVolumes() {
    GameState* gs = GameState::Instance.get();
    if (!gs) return;
    // A notifying set would run the change handler and start a save countdown for a value that
    // came from the record.
    if (sdr_sound_bg_volume) sdr_sound_bg_volume->SetValueWithoutNotify(gs->saveJson.sound_bg_volume);
    if (sdr_sound_effect_volume) sdr_sound_effect_volume->SetValueWithoutNotify(gs->saveJson.sound_effect_volume);
}

void SettingPanelManager::Update() {
    // True only when the deadline has passed without a second tap: the button is disarmed and its
    // usual caption returns.
    if (clear_armed_until_ >= 0 && !ClearSaveArmed()) {
        clear_armed_until_ = -1;
        SetClearCaption(false);
    }
    if (!is_delay_save) return;
    // Scaled time stands still while a run is paused, so there the countdown waits until the panel
    // closes. Without a pause, movements at 0 and 1.5 seconds give one save at about 3.5.
    delay_save -= Time::deltaTime();
    if (delay_save > 0) return;
    is_delay_save = false;
    if (GameState* gs = GameState::Instance.get()) gs->save();
}

// Leaving the scene (Play, quitting) must not drop volumes that were heard but not yet written.
void SettingPanelManager::OnDestroy() {
    // The record already holds the new volumes, so only the write is still owed.
    if (is_delay_save)
        if (GameState* gs = GameState::Instance.get()) gs->save();
    is_delay_save = false;
    Singleton<SettingPanelManager>::OnDestroy();
}

void SettingPanelManager::Show() {
    SetDialogShown(gameObject(), true);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
}

void SettingPanelManager::Hide() {
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

bool SettingPanelManager::IsShown() const { return IsDialogShown(gameObject()); }

void SettingPanelManager::btn_exit_click() {
    // Hide restarts time and the confirmation stops it again. In the other order the question
    // would be up with the game running.
    Hide();
    if (MessageBoxQuit* confirm = MessageBoxQuit::Instance.get()) confirm->Show();
}

void SettingPanelManager::sdr_sound_bg_volume_change(float num) {
    // The record must change before VolumeChanged, which reads both volumes back from it.
    if (GameState* gs = GameState::Instance.get()) gs->saveJson.sound_bg_volume = num;
    VolumeChanged();
}

void SettingPanelManager::sdr_sound_effect_volume_change(float num) {
    if (GameState* gs = GameState::Instance.get()) gs->saveJson.sound_effect_volume = num;
    VolumeChanged();
}

void SettingPanelManager::VolumeChanged() {
    is_delay_save = true;
    // Each movement sets the full delay again, so a drag keeps pushing the save back.
    delay_save = kSaveDelay;
    GameState* gs = GameState::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    if (gs && sound) sound->ChangeVolume(gs->saveJson.sound_bg_volume, gs->saveJson.sound_effect_volume);
}

void SettingPanelManager::tog_video_change(bool on) { RewardedVideoService::SetStoredSetting(on); }

void SettingPanelManager::tog_mixed_waves_change(bool on) { MixedWaves::SetStoredSetting(on); }

bool SettingPanelManager::ClearSaveArmed() const {
    // Real time lets the deadline pass even while the game is paused.
    return clear_armed_until_ >= 0 && Time::realtimeSinceStartup() < clear_armed_until_;
}

// All progress goes with one tap otherwise: the first tap only asks for a second.
void SettingPanelManager::btn_clear_save_click() {
    if (!ClearSaveArmed()) {
        // A first tap at 10 seconds sets the deadline to 13. A tap at 12.9 clears the save; one at
        // 13 finds the button no longer armed and arms it again.
        clear_armed_until_ = Time::realtimeSinceStartup() + kClearConfirmSeconds;
        SetClearCaption(true);
        return;
    }
    // Disarmed before clearing, so a further tap has to start over with the first step.
    clear_armed_until_ = -1;
    SetClearCaption(false);
    ClearSave();
}

void SettingPanelManager::ClearSave() {
    GameState* gs = GameState::Instance.get();
    if (!gs) return;
    gs->saveJson = SaveJson{};  // the "New" values, language "eng" included
    gs->save();
    // What this scene still shows of the old record would write it back: the wallet's gems on
    // their next change, the other slider's volume on its next movement.
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddGem(gs->saveJson.gem - wallet->GetGem());
    // Moves the sliders to the fresh volumes without their handlers, so the sound is updated
    // separately below.
    ShowRecordVolumes();
    // The fresh record is already written, so a countdown left from an earlier slider movement has
    // nothing more to save.
    is_delay_save = false;
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->ChangeVolume(gs->saveJson.sound_bg_volume, gs->saveJson.sound_effect_volume);
}

void SettingPanelManager::SetClearCaption(bool armed) {
    if (!btn_clear_save) return;
    LocalizedLabel* caption = btn_clear_save->GetComponentInChildren<LocalizedLabel>(true);
    if (!caption) return;
    // The key is changed and not the text, so a later language change while armed still finds the
    // right caption.
    caption->key = armed ? "setting_clear_confirm" : "setting_clear_save";
    caption->Localize();
}

}  // namespace td
