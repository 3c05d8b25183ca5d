// Mortar towers: a slow shell lobbed high that blasts every monster where it lands. Higher
// tiers fire bigger shells.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class MortarTower : public FiringTower {
public:
    void SetAnimAttack() override;
    void LaunchBullet() override;

protected:
    explicit MortarTower(float scale) : shell_scale(scale) {}
    float shell_scale;  // 0 keeps the shell template's own scale
};

class MortarTower1 : public MortarTower {
    COMPONENT(MortarTower1)
public:
    MortarTower1() : MortarTower(0) {}
};

class MortarTower2 : public MortarTower {
    COMPONENT(MortarTower2)
public:
    MortarTower2() : MortarTower(0.15f) {}
};

class MortarTower3 : public MortarTower {
    COMPONENT(MortarTower3)
public:
    MortarTower3() : MortarTower(0.2f) {}
};

}  // namespace td
