// The settlement: the end of every run. It shows the three gem rewards (days survived, top-level
// towers of the higher tiers, bosses killed), pays them and pauses the game. From here the
// player goes back to the level select, to the title screen, or closes the game.
#pragma once

#include "core/Singleton.h"
#include "screens/LanguageSubscription.h"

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
    Ref<Button> btn_menu;  // back to the title screen; may be absent

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;

    // Pays once per showing: a second ending in the same frame (hearts out while the level is
    // being won, two monsters through at once) finds the settlement already up.
    void Show(int Checkpoint, int Tower, int Boss);
    void Hide();
    bool IsShown() const { return shown_; }
    void OnChangeLocalization();
    void btn_restart_click();
    void btn_quit_click();
    void btn_menu_click();

private:
    bool shown_ = false;
    LanguageSubscription language_;
};

}  // namespace td
