/*
 * Adds its bonus on top of the target's present attack_range at every Update, so the range has to
 * be set back between rounds or the bonus piles up.
 */
#include "combat/RaiseAttackRange.h"

#include "characters/ChrBase.h"

namespace td {

RaiseAttackRange::RaiseAttackRange(ChrP1* source, float attack_range, int level)
    : BuffBase(source, level), attack_range(attack_range) {
    buffType = BuffType::RaiseAttackRange;
    is_only = true;
}

std::unique_ptr<BuffBase> RaiseAttackRange::Clone() const { return std::unique_ptr<BuffBase>(new RaiseAttackRange(*this)); }

void RaiseAttackRange::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    target->attack_range += attack_range;
}

}  // namespace td
