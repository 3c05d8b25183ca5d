// Gatling towers: a fast stream of single shots; the barrel cluster turns one barrel on after
// every shot (three, four and five barrels for the three tiers).
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class GatlingTower : public FiringTower {
public:
    Ref<GameObject> barrel;

    void Remap(const Remapper& r) override;
    void SetAnimAttack() override;
    void LaunchBullet() override;

protected:
    explicit GatlingTower(float step) : barrel_step(step) {}
    float barrel_step;  // degrees the barrel turns per shot
};

class GatlingTower1 : public GatlingTower {
    COMPONENT(GatlingTower1)
public:
    GatlingTower1() : GatlingTower(120) {}
};

class GatlingTower2 : public GatlingTower {
    COMPONENT(GatlingTower2)
public:
    GatlingTower2() : GatlingTower(90) {}
};

class GatlingTower3 : public GatlingTower {
    COMPONENT(GatlingTower3)
public:
    GatlingTower3() : GatlingTower(72) {}
};

}  // namespace td
