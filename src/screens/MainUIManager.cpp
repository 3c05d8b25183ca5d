/*
 * Wires the title's three buttons to their actions and keeps is_show in step with what is on
 * screen. Start resets the time scale, attaches the listeners and releases the birds; after that
 * the clicks drive it, through Play, Set and Quit.
 */
#include "screens/MainUIManager.h"

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "screens/BirdControl.h"
#include "core/DialogRect.h"
#include "screens/SettingPanelManager.h"

namespace td {

void MainUIManager::Remap(const Remapper& r) {
    r(birdControl);
    r(btn_play);
    r(btn_set);
    r(btn_quit);
}

void MainUIManager::Start() {
    // A run left paused (by the settlement) must not freeze the title and its settings' save.
    Time::SetTimeScale(1);
    is_show = true;
    if (btn_quit) btn_quit->onClick.AddListener([this] { Quit(); });
    if (btn_play) btn_play->onClick.AddListener([this] { Play(); });
    if (btn_set) btn_set->onClick.AddListener([this] { Set(); });
    if (birdControl) birdControl->Spawn(5);
}

void MainUIManager::Play() { World::Current().LoadScene(kGameScene); }

void MainUIManager::Set() {
    // With no settings panel in the scene, the click does nothing.
    if (SettingPanelManager* settings = SettingPanelManager::Instance.get()) settings->Show();
}

void MainUIManager::Quit() { Application::Quit(); }

void MainUIManager::Show() {
    is_show = true;
    SetDialogShown(gameObject(), true);
}

// The flag and the dialog change together here and in Show; hiding the object directly would leave
// is_show stale.
void MainUIManager::Hide() {
    is_show = false;
    SetDialogShown(gameObject(), false);
}

}  // namespace td
