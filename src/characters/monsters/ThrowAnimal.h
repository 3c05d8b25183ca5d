// Tosses a monster model into the air, spinning off to one side, and removes it after 5 s (the
// title screen's flying animals).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class ThrowAnimal : public Component {
    COMPONENT(ThrowAnimal)
public:
    float speed = 2;
    Vector3 target_pos{0};
    float distanceToTarget = 0;
    float delete_time = 5;

    void Start() override;
    void Update() override;
};

}  // namespace td
