// Puts an animation controller into its resting pose (value 19 of "animation") on the first
// frame, for models that stand in a scene without a behaviour of their own.
#pragma once

#include "engine/Component.h"

namespace td {

class Animator;

class DefaultAnimator : public Component {
    COMPONENT(DefaultAnimator)
public:
    static constexpr int kPose = 19;
    Ref<Animator> animator;

    void Remap(const Remapper& r) override { r(animator); }
    void Start() override;
};

}  // namespace td
