// Acid towers: lob a gas bomb that slows (uniquely) and poisons every monster in its cloud.
// The tiers differ in how much the cloud slows.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class AcidTower : public FiringTower {
public:
    void SetAnimAttack() override;
    void LaunchBullet() override;

protected:
    explicit AcidTower(float slow) : slow_ratio(slow) {}
    float slow_ratio;  // units per second taken off a monster's walking speed
};

class AcidTower1 : public AcidTower {
    COMPONENT(AcidTower1)
public:
    AcidTower1() : AcidTower(0.3f) {}
};

class AcidTower2 : public AcidTower {
    COMPONENT(AcidTower2)
public:
    AcidTower2() : AcidTower(0.4f) {}
};

class AcidTower3 : public AcidTower {
    COMPONENT(AcidTower3)
public:
    AcidTower3() : AcidTower(0.5f) {}
};

}  // namespace td
