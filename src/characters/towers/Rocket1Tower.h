// Rocket towers: a salvo of homing rockets, the first at once and the others 0.2 s apart,
// each from the next launcher. Tiers 1 and 2 fire two rockets, tier 3 four. Rockets still
// waiting when the tower is destroyed never leave.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class Rocket1Tower : public FiringTower {
public:
    int gun = 1;  // launcher of the next rocket: 1 is shell_pos, 2 shell_pos2...
    Ref<GameObject> shell_pos2;

    void Remap(const Remapper& r) override;
    void SetAnimAttack() override;
    void LaunchBullet() override;
    int HitsPerAttack() const override { return salvo; }

protected:
    explicit Rocket1Tower(int rockets) : salvo(rockets) {}
    virtual GameObject* LaunchPoint(int index) const;
    int salvo;
};

class Rocket1Tower1 : public Rocket1Tower {
    COMPONENT(Rocket1Tower1)
public:
    Rocket1Tower1() : Rocket1Tower(2) {}
};

class Rocket1Tower2 : public Rocket1Tower {
    COMPONENT(Rocket1Tower2)
public:
    Rocket1Tower2() : Rocket1Tower(2) {}
};

class Rocket1Tower3 : public Rocket1Tower {
    COMPONENT(Rocket1Tower3)
public:
    Ref<GameObject> shell_pos3;
    Ref<GameObject> shell_pos4;

    Rocket1Tower3() : Rocket1Tower(4) {}
    void Remap(const Remapper& r) override;

protected:
    GameObject* LaunchPoint(int index) const override;
};

}  // namespace td
