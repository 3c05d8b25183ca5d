/*
 * Adds up elapsed time and converts it into half-second damage ticks.
 */
#include "combat/FireBurn.h"

#include "characters/ChrBase.h"

namespace td {

FireBurn::FireBurn(ChrP1* source, float damage_500ms, int level)
    : BuffBase(source, level), damage_500ms(damage_500ms) {
    buffType = BuffType::FireBurn;
}

std::unique_ptr<BuffBase> FireBurn::Clone() const { return std::unique_ptr<BuffBase>(new FireBurn(*this)); }

void FireBurn::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    run_time += elapsed;
    if (run_time > 0.5f) {
        // Keeps the remainder: 0.52 leaves 0.02 toward the next tick. An update deals one tick at
        // most, so a long frame's surplus waits for later updates.
        run_time -= 0.5f;
        target->Damage(damage_500ms);
    }
}

}  // namespace td
