/*
 * Counts its time down and stretches the holder's attack interval by a fraction of its level
 * interval.
 */
#include "combat/LowAttackSpeedBuff.h"

#include "characters/ChrBase.h"

namespace td {

LowAttackSpeedBuff::LowAttackSpeedBuff(ChrP1* source, float attack_speed, int level)
    : BuffBase(source, level), attack_speed(attack_speed) {
    buffType = BuffType::LowAttackSpeed;
    is_only = true;
}

std::unique_ptr<BuffBase> LowAttackSpeedBuff::Clone() const { return std::unique_ptr<BuffBase>(new LowAttackSpeedBuff(*this)); }

void LowAttackSpeedBuff::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    // A level interval of 2 with `attack_speed` 0.25 gives 2.5; starting from the level value
    // keeps repeated updates from compounding.
    target->attack_interval = target->level_attack_interval + attack_speed * target->level_attack_interval;
}

}  // namespace td
