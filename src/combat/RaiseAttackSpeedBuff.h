// Faster attacks: the pause between attacks shrinks by `attack_speed` of the level interval. Unique.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class RaiseAttackSpeedBuff : public BuffBase {
public:
    float attack_speed = 0;

    RaiseAttackSpeedBuff(ChrP1* source, float attack_speed, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
