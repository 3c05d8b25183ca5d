// The crossbow bolt: chases its monster at its launch height and hits it (the effects it
// carries, then its plain damage) when it catches up. A bolt whose monster is gone vanishes.
#pragma once

#include "combat/BeelineTrackingTarget.h"

namespace td {

class Arrow : public BeelineTrackingTarget {
    COMPONENT(Arrow)
public:
    void Update() override;
    void Delete() override;
};

}  // namespace td
