// A piercing hit: `damage` against the holder's armour less `armour_piercing` of its level
// armour, taken from the hit points at once, in the first update only.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class ArmourPiercingDamage : public BuffBase {
public:
    float damage = 0;
    float armour_piercing = 0;

    ArmourPiercingDamage(ChrP1* source, float damage, float armour_piercing, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
