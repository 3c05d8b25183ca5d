// The next round's monster and its stats, shown in a corner of the game screen. The model is
// posed by AnimalIdel and drawn by the preview camera on the layer "nextround".
#pragma once

#include "engine/Singleton.h"

#include <string>

namespace td {

class Text;

class NextDayView : public Singleton<NextDayView> {
    COMPONENT(NextDayView)
public:
    Ref<GameObject> next_chr_parent;
    Ref<Text> txt_hp;
    Ref<Text> txt_armor;
    Ref<Text> txt_heart_up;
    Ref<Text> txt_move_speed;
    Ref<GameObject> txt_boss_obj;
    // The line under the portrait: how many come from how many entrances, a boss day, or the
    // last round. May be absent.
    Ref<Text> txt_round_info;
    // The armour of the round last shown; it stays when the last round leaves nothing to show,
    // so the tower panel always has an armour to count against.
    float shown_armor = 0;

    void Remap(const Remapper& r) override;
    void Update() override;
    // Shows a copy of the round template `chr` at `level`.
    void Show(GameObject* chr, int level);
    void Clear();
    // The last round: no next day to show, and the panel says so.
    void ShowLastRound();
    // Monsters one entrance sends on `day` (expected: later days draw their cadence).
    static int ExpectedPerEntrance(int day);

private:
    void DestroyChildren();

    int shown_day_ = 0;
    bool shown_boss_ = false;
    bool shown_last_ = false;
    struct InfoInputs {
        int day = -1;
        bool boss = false, last = false;
        int entrances = -1;
        std::string language;
        bool operator==(const InfoInputs&) const = default;
    };
    InfoInputs drawn_;
};

}  // namespace td
