// The settlement: the end of every run. It shows the three gem rewards (days survived, top-level
// towers of the higher tiers, bosses killed), pays them and pauses the game.
#pragma once

#include "core/Singleton.h"

namespace td {

class Button;
class Text;

class GameSettlement : public Singleton<GameSettlement> {
    COMPONENT(GameSettlement)
public:
    Ref<Text> txt_Checkpoint;
    Ref<Text> txt_Tower;
    Ref<Text> txt_Boss;
    Ref<Button> btn_restart;
    Ref<Button> btn_quit;

    void Remap(const Remapper& r) override;
    void Start() override;

    // Pays once per showing: a second ending in the same frame (hearts out while the level is
    // being won, two monsters through at once) finds the settlement already up.
    void Show(int Checkpoint, int Tower, int Boss);
    void Hide();
    bool IsShown() const { return shown_; }
    void OnChangeLocalization();
    void btn_restart_click();
    void btn_quit_click();

private:
    bool shown_ = false;
};

}  // namespace td
