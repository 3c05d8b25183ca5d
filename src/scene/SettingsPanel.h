// The settings panel, the same in the menu and in a run: music and effect sliders, the
// rewarded-video switch, the two language buttons, clearing the save and closing; in a run
// also the button that ends the run and the level designers' layout export. A full-screen
// dialog that starts off screen.
//
// Two columns of labelled rows: sound, video and language on the left; the right column takes
// the rows of later settings, top down, through AddRow (room for five).
//
//   SettingPanelManager* panel = SettingsPanel::Build(canvas, /*in_run=*/true);
//   GameObject* row = SettingsPanel::AddRow(panel, "mixed", "setting_mixed");
//   Toggle* t = SettingsPanel::AddToggle(row, "tog_mixed");
#pragma once

namespace td {

class GameObject;
class SettingPanelManager;
class Slider;
class Toggle;

class SettingsPanel {
public:
    static SettingPanelManager* Build(GameObject* canvas, bool in_run);
    // The next free row of the right column, labelled with the text of `key`; its control
    // goes in through AddToggle or AddSlider (or any child placed right of the label).
    static GameObject* AddRow(SettingPanelManager* panel, const char* name, const char* key);
    static Toggle* AddToggle(GameObject* row, const char* name);
    static Slider* AddSlider(GameObject* row, const char* name);
    // In a run: the row whose button writes the board to the log as level layout lines.
    static void AddLayoutExport(GameObject* column);
};

}  // namespace td
