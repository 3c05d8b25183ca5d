// Gauss towers: a cone of fire from the firing point that sets every monster in it burning.
// The tiers differ only in their stats.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class GaussTower : public FiringTower {
public:
    void SetAnimAttack() override;
    void LaunchBullet() override;
};

class GaussTower1 : public GaussTower {
    COMPONENT(GaussTower1)
};

class GaussTower2 : public GaussTower {
    COMPONENT(GaussTower2)
};

class GaussTower3 : public GaussTower {
    COMPONENT(GaussTower3)
};

}  // namespace td
