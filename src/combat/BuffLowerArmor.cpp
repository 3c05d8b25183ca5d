/*
 * Counts its time down and takes a fixed amount off the holder's current armour.
 */
#include "combat/BuffLowerArmor.h"

#include "characters/ChrBase.h"

namespace td {

BuffLowerArmor::BuffLowerArmor(ChrP1* source, int level)
    : BuffBase(source, level) {
    buffType = BuffType::LowerArmor;
}

std::unique_ptr<BuffBase> BuffLowerArmor::Clone() const { return std::unique_ptr<BuffBase>(new BuffLowerArmor(*this)); }

void BuffLowerArmor::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    // Runs even in the update that uses up the time, and sets no lower bound.
    target->armor -= lower_armor_num;
}

}  // namespace td
