// Crossbow towers: a heavy bolt that chases its monster and pierces part of its armour; all
// of the bolt's damage comes through the piercing effect. The tiers differ in bolt speed and
// in how much armour the bolt ignores.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class CrossbowTower : public FiringTower {
public:
    void SetAnimAttack() override;
    void LaunchBullet() override;
    // The bolt ignores its share of the armour.
    float HitDamageAgainst(float armor) const override { return FiringTower::HitDamageAgainst(armor * (1 - armour_piercing)); }

protected:
    CrossbowTower(float speed, float piercing) : bolt_speed(speed), armour_piercing(piercing) {}
    float bolt_speed;
    float armour_piercing;  // share of the level armour the bolt ignores
};

class CrossbowTower1 : public CrossbowTower {
    COMPONENT(CrossbowTower1)
public:
    CrossbowTower1() : CrossbowTower(6, 0.3f) {}
};

class CrossbowTower2 : public CrossbowTower {
    COMPONENT(CrossbowTower2)
public:
    CrossbowTower2() : CrossbowTower(7, 0.4f) {}
};

class CrossbowTower3 : public CrossbowTower {
    COMPONENT(CrossbowTower3)
public:
    CrossbowTower3() : CrossbowTower(7, 0.4f) {}
};

}  // namespace td
