// Shows an object only while an animation plays a given state: the day banner and the boss
// warning are hidden between their "show" animations.
#pragma once

#include "engine/Component.h"

#include <string>

namespace td {

class Animator;

class VisibleInState : public Component {
    COMPONENT(VisibleInState)
public:
    Ref<Animator> animator;
    std::string state = "Show";
    Ref<GameObject> target;

    void Remap(const Remapper& r) override;
    void LateUpdate() override;
};

}  // namespace td
