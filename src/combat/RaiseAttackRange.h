// Longer reach: adds `attack_range` to the holder's current range (several add up). Unique.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class RaiseAttackRange : public BuffBase {
public:
    float attack_range = 0;

    RaiseAttackRange(ChrP1* source, float attack_range, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
