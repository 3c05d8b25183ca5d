// A plain fill bar (the countdown of a tower wreck): the fill is current over max.
#pragma once

#include "engine/Component.h"

namespace td {

class Image;

class ProgressBar : public Component {
    COMPONENT(ProgressBar)
public:
    Ref<GameObject> loadingBar;
    Ref<Image> image;

    void Remap(const Remapper& r) override;
    void Awake() override;
    void SetValue(float current, float max);
};

}  // namespace td
