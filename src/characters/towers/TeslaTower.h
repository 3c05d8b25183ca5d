// Tesla towers: one discharge strikes the oldest registered monsters in range, up to
// `attack_count` of them, whichever monster the tower was aiming at.
#pragma once

#include "characters/towers/FiringTower.h"

namespace td {

class TeslaTower : public FiringTower {
public:
    int attack_count = 1;  // template value

    void SetAnimAttack() override;
    void LaunchBullet() override;
};

class TeslaTower1 : public TeslaTower {
    COMPONENT(TeslaTower1)
};

class TeslaTower2 : public TeslaTower {
    COMPONENT(TeslaTower2)
};

class TeslaTower3 : public TeslaTower {
    COMPONENT(TeslaTower3)
};

}  // namespace td
