// Puts a scene model's state machine into its idle pose on the first frame.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

namespace td {

class Animator;

class DefaultAnimCtl : public Component {
    COMPONENT(DefaultAnimCtl)
public:
    Ref<Animator> animator;
    AnimState animState = AnimState::Idle;

    void Remap(const Remapper& r) override;
    void Start() override;
};

}  // namespace td
