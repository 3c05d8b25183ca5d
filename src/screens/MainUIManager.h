// The title screen of the menu scene: Play loads the game scene ("main2", which opens on the
// level select), Settings opens the settings panel (no pause here: the menu has no run), Quit
// closes the game. A flock of birds crosses the title for decoration.
#pragma once

#include "engine/Singleton.h"

namespace td {

class BirdControl;
class Button;

class MainUIManager : public Singleton<MainUIManager> {
    COMPONENT(MainUIManager)
public:
    static constexpr const char* kSceneName = "menu";
    static constexpr const char* kGameScene = "main2";

    bool is_show = true;
    Ref<BirdControl> birdControl;
    float spawn_full = 5;  // not used
    float spawn = 2;       // not used
    Ref<Button> btn_play;
    Ref<Button> btn_set;
    Ref<Button> btn_quit;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Play();
    void Set();
    void Quit();
    void Show();
    void Hide();
};

}  // namespace td
