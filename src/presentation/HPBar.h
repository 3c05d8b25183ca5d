// The health bar over a boss: its image fills with the share of hit points left, and it always
// faces the screen.
//
//   HPBar::AddTo(hp_bar_template);            // a world-space bar of its own
//   bar->UpdateBar(hp, level_hp);             // every frame step of the monster
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class Image;

class HPBar : public Component {
    COMPONENT(HPBar)
public:
    Ref<Image> barImage;
    float last_hp = -1;

    void Remap(const Remapper& r) override;
    void Update() override;  // faces the camera; the fill is set by UpdateBar
    bool PresentationOnly() const override { return true; }
    // Fill = current / max, kept within 0..1 (an overkill shows an empty bar, not a reversed one).
    void UpdateBar(float currentValue, float maxValue);

    // Makes `obj` a red bar `size` world units large and puts an HPBar on it that drives it.
    static HPBar* AddTo(GameObject* obj, Vector2 size = Vector2(0.9f, 0.1f));
};

}  // namespace td
