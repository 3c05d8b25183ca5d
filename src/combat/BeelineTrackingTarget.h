// Straight-line homing: flies level at its own height toward the point it aims at and ends
// (Delete) when that point is within one frame's travel.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class BeelineTrackingTarget : public BulletBase {
    COMPONENT(BeelineTrackingTarget)
public:
    void Update() override;

protected:
    // One step toward `target_pos` at the projectile's own height.
    void Beeline();
};

}  // namespace td
