// Mines: lie on the road (monsters walk over them) and go off once, 0.7 s after a monster
// comes in range, hurting every registered monster within their range + 1. The mine removes
// itself as it goes off: no wreck, no refund.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class MineTower : public FiringTower {
public:
    Ref<GameObject> particle;  // the explosion

    void Remap(const Remapper& r) override;
    void SetAnimAttack() override;
    void LaunchBullet() override;

private:
    bool exploded_ = false;
};

class MineTower1 : public MineTower {
    COMPONENT(MineTower1)
};

class MineTower2 : public MineTower {
    COMPONENT(MineTower2)
};

class MineTower3 : public MineTower {
    COMPONENT(MineTower3)
};

}  // namespace td
