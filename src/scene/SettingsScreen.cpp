/*
 * Builds the settings dialog in code and hands back its manager with the controls wired in. Rows
 * hang from the top edge of a 600 by 470 box, each with a label on the left and a slider, toggle
 * or button pair on the right, while the action buttons line up along the bottom edge. The helpers
 * only make objects and return the control; Build stores each one in a field of
 * SettingPanelManager or LocalizationChange.
 */
#include "scene/SettingsScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "language/LocalizationChange.h"
#include "scene/UiKit.h"
#include "screens/SettingPanelManager.h"

namespace td {

namespace {

const Color kTrack = Color::Hex(0x1c2430);
const Color kFill = Color::Hex(0x4aa8ff);

// A labelled row of the panel, `y` from the box's top.
GameObject* Row(GameObject* box, const char* name, float y, const char* key) {
    // Anchored to the middle of the box's top edge, so y is negative going down. Build steps it by
    // 56, which leaves 8 between rows 48 high: -96, -152, -208, -264.
    GameObject* row = UiKit::Panel(box, name, Vector2(0.5f, 1), Vector2(520, 48), Vector2(0, y));
    UiKit::KeyLabel(row, "label", Vector2(0, 0.5f), Vector2(190, 40), Vector2(95, 0), 20, key, TextAnchor::MiddleLeft);
    return row;
}

// The object itself is the track; fill and handle are its children, tied to the slider through the
// two rects assigned here.
Slider* MakeSlider(GameObject* row, const char* name) {
    GameObject* obj = UiKit::Panel(row, name, Vector2(1, 0.5f), Vector2(300, 26), Vector2(-160, 0));
    UiKit::Fill(obj, kTrack);
    Slider* slider = obj->AddComponent<Slider>();
    GameObject* fill = UiKit::Stretched(obj, "fill");
    // The fill lies over the track, so it must not take pointer hits meant for the slider
    // underneath.
    UiKit::Fill(fill, kFill)->raycast_target = false;
    slider->fill_rect = fill->GetComponent<RectTransform>();
    GameObject* handle = UiKit::Panel(obj, "handle", Vector2(0, 0.5f), Vector2(22, 40));
    UiKit::Fill(handle, Color::White());
    slider->handle_rect = handle->GetComponent<RectTransform>();
    return slider;
}

Toggle* MakeToggle(GameObject* row, const char* name) {
    // Taking positions as centres, 44 wide at -288 puts the left edge at -310, the same as a
    // slider 300 wide at -160, so the controls line up.
    GameObject* obj = UiKit::Panel(row, name, Vector2(1, 0.5f), Vector2(44, 44), Vector2(-288, 0));
    UiKit::Fill(obj, kTrack);
    Toggle* toggle = obj->AddComponent<Toggle>();
    GameObject* mark = UiKit::Panel(obj, "check", Vector2(0.5f, 0.5f), Vector2(28, 28));
    Image* check = UiKit::Fill(mark, UiKit::kGo);
    check->raycast_target = false;
    toggle->graphic = check;
    return toggle;
}

}  // namespace

SettingPanelManager* SettingsScreen::Build(GameObject* canvas, bool in_run) {
    GameObject* box = UiKit::Dialog(canvas, "SettingPanelManager", Vector2(600, 470));
    // UiKit::Dialog returns the inner box. The manager goes on the box's parent, the dialog as a
    // whole, while the rows go in the box.
    GameObject* dialog = box->transform()->parent()->gameObject();
    auto* settings = dialog->AddComponent<SettingPanelManager>();
    Text* title = UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(560, 44), Vector2(0, -34), 28, "setting_title");
    title->font_style = FontStyle::Bold;

    settings->sdr_sound_bg_volume = MakeSlider(Row(box, "music", -96, "setting_music"), "sdr_sound_bg_volume");
    settings->sdr_sound_effect_volume =
        MakeSlider(Row(box, "effects", -152, "setting_effects"), "sdr_sound_effect_volume");
    settings->tog_video = MakeToggle(Row(box, "video", -208, "setting_video"), "tog_video");

    GameObject* language = Row(box, "language", -264, "setting_language");
    auto* change = language->AddComponent<LocalizationChange>();
    change->btn_english = UiKit::KeyButton(language, "btn_english", Vector2(1, 0.5f), Vector2(140, 44), Vector2(-240, 0),
                                           UiKit::kPlain, "setting_english", 18);
    change->btn_chinese = UiKit::KeyButton(language, "btn_chinese", Vector2(1, 0.5f), Vector2(140, 44), Vector2(-86, 0),
                                           UiKit::kPlain, "setting_chinese", 18);

    settings->btn_clear_save = UiKit::KeyButton(box, "btn_clear_save", Vector2(0.5f, 0), Vector2(200, 54),
                                                Vector2(-180, 50), Color::Hex(0x6a6a72), "setting_clear_save", 16);
    // Outside a run btn_exit is not assigned, so code that uses it has to allow for that. The
    // other two buttons keep their places either way.
    if (in_run)
        settings->btn_exit = UiKit::KeyButton(box, "btn_setting_exit", Vector2(0.5f, 0), Vector2(160, 54), Vector2(10, 50),
                                              UiKit::kStop, "setting_exit", 18);
    settings->btn_close = UiKit::KeyButton(box, "btn_setting_close", Vector2(0.5f, 0), Vector2(160, 54),
                                           Vector2(190, 50), UiKit::kGo, "ui_close", 20);
    return settings;
}

}  // namespace td
