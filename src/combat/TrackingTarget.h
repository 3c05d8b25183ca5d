// A simple follower: moves toward a point half a unit above its target object and removes
// itself on arrival. Both objects are expected under parents with the same placement (local
// positions are compared). It ends when its target is gone, and when it has reached the point
// it aims at, so a follower of a standing target does not hang in the air for ever.
#pragma once

#include "engine/Component.h"

namespace td {

class TrackingTarget : public Component {
    COMPONENT(TrackingTarget)
public:
    Ref<GameObject> target;
    float speed = 0;

    void Remap(const Remapper& r) override { r(target); }
    void Update() override;
};

}  // namespace td
