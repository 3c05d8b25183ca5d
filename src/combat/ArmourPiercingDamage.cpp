/*
 * Works out one armour-reduced hit and then sets its own remaining time to zero.
 */
#include "combat/ArmourPiercingDamage.h"

#include "characters/ChrBase.h"

namespace td {

ArmourPiercingDamage::ArmourPiercingDamage(ChrP1* source, float damage, float armour_piercing, int level)
    : BuffBase(source, level), damage(damage), armour_piercing(armour_piercing) {
    buffType = BuffType::ArmourPiercingDamage;
}

std::unique_ptr<BuffBase> ArmourPiercingDamage::Clone() const { return std::unique_ptr<BuffBase>(new ArmourPiercingDamage(*this)); }

void ArmourPiercingDamage::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    const float a = target->armor - target->level_armor * armour_piercing;
    // With damage 100, armour 10, level armour 10 and piercing 0.5, a is 5 and the loss is 100 -
    // 100 * 5 / 15, about 66.7.
    target->LoseHp(damage - damage * a / (a + 10));
    time = 0;
}

}  // namespace td
