// The settings panel, the same in the menu and in a run: music and effect sliders, the
// rewarded-video switch, the two language buttons, clearing the save and closing; in a run
// also the button that ends the run. A full-screen dialog that starts off screen.
//
//   SettingsScreen::Build(canvas, /*in_run=*/true);
#pragma once

namespace td {

class GameObject;
class SettingPanelManager;

class SettingsScreen {
public:
    static SettingPanelManager* Build(GameObject* canvas, bool in_run);
};

}  // namespace td
