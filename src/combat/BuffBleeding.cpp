/*
 * Times its hits by the real-time clock and ignores the elapsed time it is passed.
 */
#include "combat/BuffBleeding.h"

#include "characters/ChrBase.h"
#include "engine/Time.h"

namespace td {

BuffBleeding::BuffBleeding(ChrP1* source, int level)
    : BuffBase(source, level) {
    buffType = BuffType::Bleeding;
    next_damage = Time::realtimeSinceStartup();
}

std::unique_ptr<BuffBase> BuffBleeding::Clone() const { return std::unique_ptr<BuffBase>(new BuffBleeding(*this)); }

void BuffBleeding::Update(ChrBase* target, float) {
    if (Time::realtimeSinceStartup() < next_damage) return;
    target->Damage(damage);
    // Advancing the due time, not the clock reading, keeps the rhythm; after a stall, overdue hits
    // land one per update.
    next_damage += damage_frequency;
}

}  // namespace td
