// The health bar over a boss: its image fills with the share of hit points left, and it always
// faces the screen.
#pragma once

#include "engine/Component.h"

namespace td {

class Image;

class HPBar : public Component {
    COMPONENT(HPBar)
public:
    Ref<Image> barImage;
    float last_hp = -1;

    void Remap(const Remapper& r) override;
    void Update() override;
    void UpdateBar(float currentValue, float maxValue);
};

}  // namespace td
