// The arcing shell: flies to the point where its target stood at launch, nose raised 42
// degrees at the start and level on arrival, and ends (Delete) there. It never looks at its
// target again, so the target's death does not change its flight.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class ParabolaTrackingTarget : public BulletBase {
    COMPONENT(ParabolaTrackingTarget)
public:
    float distanceToTarget = 0;  // from the launch point to the aim point

    void Start() override;
    void Update() override;
};

}  // namespace td
