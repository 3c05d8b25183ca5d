/*
 * Builds the range buff and the description from one value.
 */
#include "characters/towers/RadarTower.h"

#include "combat/RaiseAttackRange.h"

namespace td {

std::unique_ptr<BuffBase> RadarTower::MakeBuff() {
    // Already in board units, so it is passed on unscaled.
    auto buff = std::make_unique<RaiseAttackRange>(this, tower_attack_range, BuffLevel());
    buff->time = 2;
    return buff;
}

std::string RadarTower::GetDetailContent() {
    return DetailText(detail_content_key, {level_attack_range, tower_attack_range});
}

}  // namespace td
