// The run's flow buttons, and the pause: the game runs at time scale 1 and stops at 0 (the
// interface keeps answering while it is stopped).
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;

class PlayerManager : public Singleton<PlayerManager> {
    COMPONENT(PlayerManager)
public:
    Ref<Button> btn_start;
    Ref<Button> btn_restart;
    Ref<Button> btn_stop;
    Ref<Button> btn_menu;

    void Remap(const Remapper& r) override;
    void Start() override;

    void GameStart();
    void GameStop();
    void GameReStart();
    void GameResurrection();
    void GameMenu();
    void btn_restart_click();
};

}  // namespace td
