// Removes its object once `timeout` seconds of game time have gone by (effects that end on
// their own). It goes in the frame in which the time left falls below 0.
#pragma once

#include "engine/Component.h"

namespace td {

class DelayDestroy : public Component {
    COMPONENT(DelayDestroy)
public:
    float timeout = 0;  // seconds left

    void Update() override;
};

}  // namespace td
