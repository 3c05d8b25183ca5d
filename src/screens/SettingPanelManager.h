// The settings panel: music and effect volumes, rewarded videos on or off, mixed waves on or
// off (from the next level started), clearing the save,
// and (in a run) leaving the run. Opened by the menu's settings button and by the run's menu
// button; in a run it pauses the game while it is up.
//
// Volumes are heard at once but written once, 2 seconds of game time after the last slider
// movement (a drag saves once); a change still waiting when the panel goes is written then.
// Clearing the save asks for a second tap first, then replaces the record by a fresh one.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;
class Slider;
class Toggle;

class SettingPanelManager : public Singleton<SettingPanelManager> {
    COMPONENT(SettingPanelManager)
public:
    static constexpr float kSaveDelay = 2;
    // Real seconds the clear-save button waits for its second tap.
    static constexpr float kClearConfirmSeconds = 3;

    Ref<Slider> sdr_sound_bg_volume;
    Ref<Slider> sdr_sound_effect_volume;
    Ref<Button> btn_close;
    Ref<Button> btn_exit;        // absent outside a run
    Ref<Button> btn_clear_save;  // may be absent
    Ref<Toggle> tog_video;       // may be absent
    Ref<Toggle> tog_mixed_waves; // may be absent
    float delay_save = -1;
    bool is_delay_save = false;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsShown() const;
    void btn_close_click() { Hide(); }
    void btn_exit_click();
    void btn_clear_save_click();
    void sdr_sound_bg_volume_change(float num);
    void sdr_sound_effect_volume_change(float num);
    void tog_video_change(bool on);
    void tog_mixed_waves_change(bool on);
    // Waiting for the second tap of the clear-save button.
    bool ClearSaveArmed() const;

private:
    void VolumeChanged();
    void ClearSave();
    void ShowRecordVolumes();
    void SetClearCaption(bool armed);
    double clear_armed_until_ = -1;
};

}  // namespace td
