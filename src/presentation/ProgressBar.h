// A plain fill bar (the countdown of a tower wreck): the fill is current over max.
//
//   ProgressBar* bar = ProgressBar::AddTo(delete_panel);   // a world-space bar, child "bar"
//   bar->SetValue(30, 60);                                 // half full
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class Image;

class ProgressBar : public Component {
    COMPONENT(ProgressBar)
public:
    Ref<GameObject> loadingBar;  // carries the bar image
    Ref<Image> image;            // found on creation

    void Remap(const Remapper& r) override;
    void Awake() override;
    void SetValue(float current, float max);

    // A bar `size` world units large as the child "bar" of `panel`, and the ProgressBar on
    // `panel` that fills it.
    static ProgressBar* AddTo(GameObject* panel, Vector2 size = Vector2(0.7f, 0.09f));
};

}  // namespace td
