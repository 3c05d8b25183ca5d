// Swings a door's two leaves open or shut as its Animator's bool "open" says, easing over
// about half a second. Sits on the door object next to the Animator.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

namespace td {

class DoorPose : public Component {
    COMPONENT(DoorPose)
public:
    Ref<GameObject> left_leaf;   // hinged on its own origin, turns negative to open
    Ref<GameObject> right_leaf;  // turns positive to open
    float open_angle = 100;      // degrees
    float speed = 2.5f;          // fraction of the swing per second
    float amount = 0;            // 0 shut, 1 open

    void Remap(const Remapper& r) override {
        r(left_leaf);
        r(right_leaf);
    }
    void LateUpdate() override;
    bool PresentationOnly() const override { return true; }
    // Puts the leaves at `amount` at once.
    void Apply();
};

}  // namespace td
