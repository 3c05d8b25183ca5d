/*
 * Turns key presses into the operations of a run. Update looks up newly pressed keys in the
 * Bindings table and hands each action to Run, which buttons may call as well. Run works in two
 * stages: speed, help and settings are handled first under any pause, and the rest must pass a
 * check that no other screen is in front. That check rests on player_paused_, which tells the
 * player's own pause from one made by a screen.
 */
#include "interaction/Hotkeys.h"

#include "board/GameBoot.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/GameSpeed.h"
#include "interaction/UpgradeStar.h"
#include "engine/ui/Image.h"
#include "screens/DelMonster.h"
#include "core/DialogRect.h"
#include "screens/PlayerManager.h"
#include "screens/SettingPanelManager.h"

namespace td {

const std::vector<Hotkeys::Binding>& Hotkeys::Bindings() {
    // Built once on the first call. The order here is the order in which a caller that walks the
    // table gets its rows.
    static const std::vector<Binding> table = {
        {Action::Pause, {Key::Space}, "Space", "hotkey_pause"},
        {Action::Settings, {Key::Escape}, "Esc", "hotkey_settings"},
        {Action::Delete, {Key::D}, "D", "hotkey_delete"},
        {Action::StarMerge, {Key::S}, "S", "hotkey_star"},
        {Action::NextTab, {Key::Tab}, "Tab", "hotkey_tab"},
        {Action::Speed1, {Key::Alpha1}, "1", "hotkey_speed1"},
        {Action::Speed2, {Key::Alpha2}, "2", "hotkey_speed2"},
        {Action::Speed3, {Key::Alpha3}, "3", "hotkey_speed3"},
        {Action::Help, {Key::F1, Key::Slash}, "F1 / ?", "hotkey_help"},
    };
    return table;
}

void Hotkeys::Update() {
    // Once time runs, the player's pause is over. Were the flag left set, a later pause by a
    // dialog would pass for the player's own and the board keys would act under it.
    if (Time::timeScale() > 0) player_paused_ = false;
    for (const Binding& b : Bindings())
        for (Key k : b.keys)
            if (Input::GetKeyDown(k)) {
                Run(b.action);
                // One run per binding and frame: F1 and Slash pressed together would otherwise
                // toggle the help twice and leave it as it was.
                break;
            }
}

bool Hotkeys::HelpShown() const { return help_overlay && IsDialogShown(help_overlay.get()); }

bool Hotkeys::OtherScreenPaused() const { return Time::timeScale() <= 0 && !player_paused_; }

namespace {

// The tab whose marker shows the open colour: 0 to 3, or -1.
int OpenTab(const BackpackPanelManager& bag) {
    // The order of the markers must match the cases of NextTab in Run, since the index returned
    // here picks the tab to open next.
    const Ref<Image>* markers[] = {&bag.img_start1, &bag.img_start2, &bag.img_start3, &bag.img_other};
    for (int i = 0; i < 4; ++i)
        if (*markers[i] && (*markers[i])->color == bag.select_color) return i;
    return -1;
}

}  // namespace

void Hotkeys::Run(Action action) {
    PlayerManager* flow = PlayerManager::Instance.get();
    SettingPanelManager* settings = SettingPanelManager::Instance.get();
    switch (action) {
        case Action::Speed1:
        case Action::Speed2:
        case Action::Speed3:
            // The three speed actions stand side by side in the enum, so the distance from Speed1
            // gives the speed: Speed3 is 2 further on, hence 1 + 2 = 3.
            if (GameSpeed* speed = GameSpeed::Instance.get())
                speed->SetSpeed(1 + static_cast<int>(action) - static_cast<int>(Action::Speed1));
            return;
        case Action::Help:
            if (help_overlay) SetDialogShown(help_overlay.get(), !HelpShown());
            return;
        case Action::Settings:
            // Esc acts on the first match only: it closes the help, else steps back in the boot
            // screen, else hides the settings. The menu opens last, and not while another screen
            // holds the pause.
            if (HelpShown()) {
                SetDialogShown(help_overlay.get(), false);
            } else if (GameBoot* boot = GameBoot::Instance.get(); boot && boot->IsShown()) {
                boot->Back();
            } else if (settings && settings->IsShown()) {
                settings->Hide();
            } else if (flow && !OtherScreenPaused()) {
                flow->GameMenu();
            }
            return;
        default: break;
    }
    // A pause of the player's own passes this check, so Space can resume from it and the board
    // keys still work during it.
    if (OtherScreenPaused() || HelpShown() || (settings && settings->IsShown())) return;
    World& world = World::Current();
    switch (action) {
        case Action::Pause:
            if (!flow) return;
            if (Time::timeScale() > 0) {
                flow->GameStop();
                // Without this flag the next Space would be stopped by the check above and could
                // not resume the game.
                player_paused_ = true;
            } else {
                flow->GameStart();
                player_paused_ = false;
            }
            break;
        case Action::Delete:
            if (DelMonster* del = world.FindObjectOfType<DelMonster>()) del->btn_click();
            break;
        case Action::StarMerge:
            if (UpgradeStar* star = world.FindObjectOfType<UpgradeStar>()) star->btn_upgrade_star();
            break;
        case Action::NextTab:
            if (BackpackPanelManager* bag = BackpackPanelManager::Instance.get()) {
                if (!bag->is_show) bag->Show();
                // Opens the tab after the current one and wraps around: 3 gives 4 % 4 = 0, the
                // first tab. With no tab marked, -1 also gives 0.
                switch ((OpenTab(*bag) + 1) % 4) {
                    case 0: bag->ClickStart1(); break;
                    case 1: bag->ClickStart2(); break;
                    case 2: bag->ClickStart3(); break;
                    default: bag->ClickOther(); break;
                }
            }
            break;
        default: break;
    }
}

}  // namespace td
