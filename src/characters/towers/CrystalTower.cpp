/*
 * Builds the attack-speed buff and the description from one percentage.
 */
#include "characters/towers/CrystalTower.h"

#include "combat/RaiseAttackSpeedBuff.h"

namespace td {

std::unique_ptr<BuffBase> CrystalTower::MakeBuff() {
    // The buff takes a share, not a percentage: 25 becomes 0.25.
    auto buff = std::make_unique<RaiseAttackSpeedBuff>(this, tower_attack_speed / 100, BuffLevel());
    buff->time = 2;
    return buff;
}

std::string CrystalTower::GetDetailContent() {
    return DetailText(detail_content_key, {level_attack_range, tower_attack_speed});
}

}  // namespace td
