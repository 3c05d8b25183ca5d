/*
 * Shortens the target's attack interval, working from the level interval each time, so repeated
 * updates do not compound.
 */
#include "combat/RaiseAttackSpeedBuff.h"

#include "characters/ChrBase.h"

namespace td {

RaiseAttackSpeedBuff::RaiseAttackSpeedBuff(ChrP1* source, float attack_speed, int level)
    : BuffBase(source, level), attack_speed(attack_speed) {
    buffType = BuffType::RaiseAttackSpeed;
    is_only = true;
}

std::unique_ptr<BuffBase> RaiseAttackSpeedBuff::Clone() const { return std::unique_ptr<BuffBase>(new RaiseAttackSpeedBuff(*this)); }

void RaiseAttackSpeedBuff::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    // attack_speed is a fraction: 0.25 turns a level interval of 2 into 1.5.
    target->attack_interval = target->level_attack_interval - attack_speed * target->level_attack_interval;
}

}  // namespace td
