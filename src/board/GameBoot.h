// The level select: ten level buttons, unlocked from the save record. Tapping an open level
// builds its preset layout and boots it on the board; the panel is shown (and the game paused)
// between runs.
#pragma once

#include "data/LevelLayouts.h"
#include "engine/Singleton.h"

#include <functional>
#include <vector>

namespace td {

class Button;
class UIEventListener;

class GameBoot : public Singleton<GameBoot> {
    COMPONENT(GameBoot)
public:
    std::vector<Ref<GameObject>> checkpoints;  // the level buttons "b1" to "b10", level 1 first
    std::vector<Ref<UIEventListener>> checkpoints_event;
    std::vector<Ref<GameObject>> checkpoints_lock;
    std::vector<LevelLayout> layouts;  // the built-in levels, from the game's data
    std::vector<Ref<GameObject>> checkpoints_won;  // the "won" mark of each button, level 1 first
    Ref<Button> btn_back;                          // back to the title screen; may be absent

    void Remap(const Remapper& r) override;
    void Start() override;

    // Handler of every level button: "b1" to "b10" boot levels 1 to 10.
    void BtnOnClick(GameObject* gb);
    // Boots the layout that routine `routine` builds, as level `checkpoint`.
    void BootCheckPoint(int routine, int checkpoint);
    // Told of every run about to boot, with its level (the run's recorder listens).
    static inline std::function<void(int level)> before_boot;
    void SetActiveCheckPoint(int num);
    void Show();
    void Hide();
    bool IsShown() const;
    // Leaves for the title screen (the Back button and Esc).
    void Back();
    void ShowWonMarks();

    // Won levels are kept in the preferences beside the record; a level whose successor was
    // unlocked was won too (a record from before the marks).
    static bool LevelWon(int level);
    static void MarkLevelWon(int level);
    static constexpr const char* kWonKey = "levels_won";

    const LevelLayout* LayoutOfLevel(int level) const;
};

}  // namespace td
