/*
 * Banks elapsed time in run_time and pays out one hit for each second passed.
 */
#include "combat/PoisonBuff.h"

#include "characters/ChrBase.h"

namespace td {

PoisonBuff::PoisonBuff(ChrP1* source, float damage_sec, int level)
    : BuffBase(source, level), damage_sec(damage_sec) {
    buffType = BuffType::Poisoning;
}

std::unique_ptr<BuffBase> PoisonBuff::Clone() const { return std::unique_ptr<BuffBase>(new PoisonBuff(*this)); }

void PoisonBuff::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    run_time += elapsed;
    if (run_time > 1) {
        // Subtracting instead of zeroing keeps the remainder, so 1.02 leaves 0.02 toward the next
        // hit.
        run_time -= 1;
        target->Damage(damage_sec);
    }
}

}  // namespace td
