// Keyboard shortcuts of a run. Each key calls the operation its button calls, so a key does
// exactly what a tap would: Space pauses and resumes, Esc opens the settings, D the delete mode,
// S the star merge, Tab the next card tab, 1 / 2 / 3 the game speed, F1 or "?" this list.
//
// While another screen has paused the game (level select, settlement, a confirmation) only the
// speed keys, the help and Esc (which then closes the settings or the help) do anything: the
// board keys must not act under a dialog, and Space must not resume a dialog's pause.
//
//   for (const Hotkeys::Binding& b : Hotkeys::Bindings()) ...   // the help overlay's rows
#pragma once

#include "engine/Singleton.h"
#include "engine/Input.h"

#include <string>
#include <vector>

namespace td {

class Hotkeys : public Singleton<Hotkeys> {
    COMPONENT(Hotkeys)
public:
    enum class Action { Pause, Settings, Delete, StarMerge, NextTab, Speed1, Speed2, Speed3, Help };
    struct Binding {
        Action action;
        std::vector<Key> keys;
        const char* key_caption;  // what the help shows for the key(s)
        const char* label;        // text-table key of what it does
    };
    static const std::vector<Binding>& Bindings();

    Ref<GameObject> help_overlay;  // a full-screen dialog, shown and hidden by Help

    void Remap(const Remapper& r) override { r(help_overlay); }
    void Update() override;

    // Carries out one action as its key does (the keys call this; so can a button).
    void Run(Action action);
    // The pause button's listener tells us the pause is the player's own.
    void NotePlayerPause() { player_paused_ = true; }
    // The player paused the game (button or key), not a screen that pauses it while it is up.
    // Cleared once the game runs again.
    bool PlayerPaused() const { return player_paused_; }
    bool HelpShown() const;

private:
    bool OtherScreenPaused() const;
    bool player_paused_ = false;
};

}  // namespace td
