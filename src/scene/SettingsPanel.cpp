/*
 * Builds the settings dialog as two columns of labelled rows with a line of buttons at the foot,
 * and stores the controls in SettingPanelManager. Column sets the frame, Row finds the next free
 * place in it by counting children, and AddSlider and AddToggle put a control right of the row's
 * label. With in_run set, the dialog also gets the layout export and the exit button. The finished
 * panel is returned, and AddRow can add further rows to its right column.
 */
#include "scene/SettingsPanel.h"

#include "board/PrintTowerPos.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "language/LocalizationChange.h"
#include "screens/UiKit.h"
#include "screens/MessageBoxForm.h"
#include "screens/SettingPanelManager.h"

namespace td {

namespace {

const Color kTrack = Color::Hex(0x1c2430);
const Color kFill = Color::Hex(0x4aa8ff);

// Columns of rows: 390 wide, a label of 140 and the control right of it.
constexpr float kColumnWidth = 390, kLabelWidth = 140, kRowStep = 56, kFirstRow = -100;
// Sizes the column but does not limit it: Row makes no check. During a run the left column holds
// five rows and is full, so a sixth would fall below its lower edge.
constexpr int kRowsPerColumn = 5;

GameObject* Column(GameObject* box, const char* name, float x) {
    // The column is 5 * 56 = 280 high and its centre lies at -100 + 24 - 140 = -216, so its top is
    // at -76. A first row centred 24 below that lands on kFirstRow, -100.
    return UiKit::Panel(box, name, Vector2(0.5f, 1), Vector2(kColumnWidth, kRowStep * kRowsPerColumn), Vector2(x, kFirstRow + 24 - kRowStep * kRowsPerColumn / 2));
}

// A labelled row, the next one down its column.
GameObject* Row(GameObject* column, const char* name, const char* key) {
    // The place follows from the rows already there, so rows appear in the order they are added. A
    // child named "heading" takes no place. With two rows present the next one is centred at -24 -
    // 112 = -136.
    int used = 0;
    for (Transform* child : column->transform()->children())
        if (child->gameObject()->name != "heading") ++used;
    GameObject* row = UiKit::Panel(column, name, Vector2(0.5f, 1), Vector2(kColumnWidth, 48),
                                   Vector2(0, -24 - kRowStep * static_cast<float>(used)));
    UiKit::KeyLabel(row, "label", Vector2(0, 0.5f), Vector2(kLabelWidth, 44), Vector2(kLabelWidth / 2, 0), 19, key,
                    TextAnchor::MiddleLeft);
    return row;
}

}  // namespace

Slider* SettingsPanel::AddSlider(GameObject* row, const char* name) {
    // 390 - 140 - 24 = 226, which leaves 12 units free between label and track and 12 at the right
    // edge.
    const float width = kColumnWidth - kLabelWidth - 24;
    GameObject* obj = UiKit::Panel(row, name, Vector2(1, 0.5f), Vector2(width, 22), Vector2(-12 - width / 2, 0));
    UiKit::Raised(obj, Vector2(width, 22), kTrack, 11);
    Slider* slider = obj->AddComponent<Slider>();
    GameObject* fill = UiKit::Stretched(obj, "fill");
    // The fill lies over the track, so it lets the pointer through to the slider's own object.
    UiKit::Fill(fill, kFill)->raycast_target = false;
    fill->GetComponent<Image>()->sprite = UiArt::Box(Vector2(width, 22), 11);
    // The slider gets the rects of fill and handle to move by its value, which is why the handle
    // is made without a position.
    slider->fill_rect = fill->GetComponent<RectTransform>();
    GameObject* handle = UiKit::Panel(obj, "handle", Vector2(0, 0.5f), Vector2(26, 36));
    UiKit::Raised(handle, Vector2(26, 36), Color::White(), 9);
    slider->handle_rect = handle->GetComponent<RectTransform>();
    return slider;
}

Toggle* SettingsPanel::AddToggle(GameObject* row, const char* name) {
    // The box's centre is at 140 + 10 + 22 = 172, so its left edge stands 10 units past the label.
    GameObject* obj = UiKit::Panel(row, name, Vector2(0, 0.5f), Vector2(44, 44), Vector2(kLabelWidth + 10 + 22, 0));
    UiKit::Raised(obj, Vector2(44, 44), kTrack, 10);
    Toggle* toggle = obj->AddComponent<Toggle>();
    GameObject* mark = UiKit::Panel(obj, "check", Vector2(0.5f, 0.5f), Vector2(28, 28));
    Image* check = UiKit::Fill(mark, UiKit::kGo);
    check->sprite = UiArt::Box(Vector2(28, 28), 7);
    check->raycast_target = false;
    // The mark alone is the toggle's graphic, so the track box stays visible when the toggle is
    // off.
    toggle->graphic = check;
    return toggle;
}

GameObject* SettingsPanel::AddRow(SettingPanelManager* panel, const char* name, const char* key) {
    // Relies on the dialog's inner object being named "box" and the right column "more". A null
    // panel or a missing column gives null, so a caller has to expect that.
    Transform* column = panel ? panel->transform()->Find("box/more") : nullptr;
    return column ? Row(column->gameObject(), name, key) : nullptr;
}

// For level designers: the board's towers and rocks as the lines of a level layout, in the log.
void SettingsPanel::AddLayoutExport(GameObject* column) {
    GameObject* row = Row(column, "layout", "setting_layout");
    Button* button = UiKit::KeyButton(row, "btn_export_layout", Vector2(1, 0.5f), Vector2(228, 44), Vector2(-12 - 114, 0),
                                      UiKit::kPlain, "setting_layout_export", 18);
    // The exporter sits on the button's own object; the listener below just adds the message that
    // it is done.
    button->gameObject()->AddComponent<PrintTowerPos>();
    button->onClick.AddListener([] { MessageBoxForm::Prompt("setting_layout_done"); });
}

SettingPanelManager* SettingsPanel::Build(GameObject* canvas, bool in_run) {
    GameObject* box = UiKit::Dialog(canvas, "SettingPanelManager", Vector2(840, 460));
    GameObject* dialog = box->transform()->parent()->gameObject();
    auto* settings = dialog->AddComponent<SettingPanelManager>();
    Text* title = UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(560, 44), Vector2(0, -36), 28, "setting_title");
    title->font_style = FontStyle::Bold;
    title->color = UiKit::kGold;

    GameObject* left = Column(box, "basics", -205);
    // Its result is not kept because AddRow finds the column by name. It must exist before the
    // mixed waves row is added below.
    Column(box, "more", 205);
    settings->sdr_sound_bg_volume = AddSlider(Row(left, "music", "setting_music"), "sdr_sound_bg_volume");
    settings->sdr_sound_effect_volume = AddSlider(Row(left, "effects", "setting_effects"), "sdr_sound_effect_volume");
    settings->tog_video = AddToggle(Row(left, "video", "setting_video"), "tog_video");

    GameObject* language = Row(left, "language", "setting_language");
    auto* change = language->AddComponent<LocalizationChange>();
    // Each button is 110 wide and their centres are 118 apart, a gap of 8. The English one starts
    // 150 from the row's left edge, 10 past the label.
    change->btn_english = UiKit::KeyButton(language, "btn_english", Vector2(1, 0.5f), Vector2(110, 44), Vector2(-12 - 55 - 118, 0),
                                           UiKit::kPlain, "setting_english", 18);
    change->btn_chinese = UiKit::KeyButton(language, "btn_chinese", Vector2(1, 0.5f), Vector2(110, 44), Vector2(-12 - 55, 0),
                                           UiKit::kPlain, "setting_chinese", 18);

    // The export reads the towers and rocks of a board, so the row is offered during a run and
    // left out elsewhere.
    if (in_run) AddLayoutExport(left);

    settings->tog_mixed_waves = AddToggle(AddRow(settings, "mixed_waves", "setting_mixed_waves"), "tog_mixed_waves");

    settings->btn_clear_save = UiKit::KeyButton(box, "btn_clear_save", Vector2(0.5f, 0), Vector2(220, 54),
                                                Vector2(-260, 46), Color::Hex(0x6a6a72), "setting_clear_save", 16);
    // Outside a run btn_exit stays unset and its place between the other two buttons stays empty;
    // they do not move up.
    if (in_run)
        settings->btn_exit = UiKit::KeyButton(box, "btn_setting_exit", Vector2(0.5f, 0), Vector2(180, 54), Vector2(60, 46),
                                              UiKit::kStop, "setting_exit", 18);
    settings->btn_close = UiKit::KeyButton(box, "btn_setting_close", Vector2(0.5f, 0), Vector2(180, 54),
                                           Vector2(270, 46), UiKit::kGo, "ui_close", 20);
    return settings;
}

}  // namespace td
