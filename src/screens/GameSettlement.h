// The settlement: the end of every run. It shows the three gem rewards (days survived, top-level
// towers of the higher tiers, bosses killed), pays them and pauses the game. From here the
// player goes back to the level select, to the title screen, or closes the game.
#pragma once

#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"

namespace td {

class Button;
class Text;

class GameSettlement : public Singleton<GameSettlement> {
    COMPONENT(GameSettlement)
public:
    // How the run ended, for the title: the last round cleared, the hearts gone, or the player
    // ending it (a quit, the settle button of the endless level).
    enum class Outcome { Ended, Victory, Defeat };

    Ref<Text> txt_Checkpoint;
    Ref<Text> txt_Tower;
    Ref<Text> txt_Boss;
    Ref<Button> btn_restart;
    Ref<Button> btn_quit;
    Ref<Button> btn_menu;  // back to the title screen; may be absent
    Ref<Text> txt_title;     // "Victory", "Defeat" or "Run ended"; may be absent
    Ref<Text> txt_unlocked;  // the level a win opened; may be absent

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;

    // Pays once per showing: a second ending in the same frame (hearts out while the level is
    // being won, two monsters through at once) finds the settlement already up.
    void Show(int Checkpoint, int Tower, int Boss);
    // What the next Show says: its outcome and the level it unlocked (0: none). A Show without
    // one says "Run ended".
    void SetOutcome(Outcome outcome, int unlocked_level = 0);
    Outcome outcome() const { return outcome_; }  // of the showing (or the last one)
    Outcome pending_outcome() const { return pending_; }
    int unlocked_level() const { return unlocked_level_; }
    void Hide();
    bool IsShown() const { return shown_; }
    void OnChangeLocalization();
    void btn_restart_click();
    void btn_quit_click();
    void btn_menu_click();

private:
    void DrawOutcome();

    bool shown_ = false;
    Outcome outcome_ = Outcome::Ended, pending_ = Outcome::Ended;
    int unlocked_level_ = 0, pending_unlocked_ = 0;
    LanguageSubscription language_;
};

}  // namespace td
