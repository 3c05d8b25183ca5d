// Plasma towers: a beam along the gun that cuts through every monster in a line. The tier-1
// beam reaches as far as the tower's range; the higher tiers fire the longer beam of their
// shell template, and a faster one.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class PlasmaTower : public FiringTower {
public:
    void SetAnimAttack() override;
    void LaunchBullet() override;

protected:
    PlasmaTower(float speed, bool range_beam) : beam_speed(speed), beam_from_range(range_beam) {}
    float beam_speed;
    bool beam_from_range;  // the beam is as long as the tower's current range
};

class PlasmaTower1 : public PlasmaTower {
    COMPONENT(PlasmaTower1)
public:
    PlasmaTower1() : PlasmaTower(0, true) {}
};

class PlasmaTower2 : public PlasmaTower {
    COMPONENT(PlasmaTower2)
public:
    PlasmaTower2() : PlasmaTower(7, false) {}
};

class PlasmaTower3 : public PlasmaTower {
    COMPONENT(PlasmaTower3)
public:
    PlasmaTower3() : PlasmaTower(7, false) {}
};

}  // namespace td
