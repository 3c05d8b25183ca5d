// The next round's monster and its stats, shown in a corner of the game screen. The model is
// posed by AnimalIdel and drawn by the preview camera on the layer "nextround".
#pragma once

#include "core/Singleton.h"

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

    void Remap(const Remapper& r) override;
    // Shows a copy of the round template `chr` at `level`.
    void Show(GameObject* chr, int level);
    void Clear();

private:
    void DestroyChildren();
};

}  // namespace td
