/*
 * Supplies the firing towers' texts, one-hit damage figure and delayed launch.
 */
#include "characters/towers/FiringTower.h"

#include "core/GameState.h"

namespace td {

std::string FiringTower::GetDetailContent() { return DetailText(detail_content_key, {level_attack}); }

float FiringTower::HitDamageAgainst(float armor) const { return GameState::CountDamage(attack, armor); }

std::string FiringTower::GetDetailName() { return DetailText(detail_name_key, {}); }

// The launch runs after the wait, so it reads the target of that moment.
void FiringTower::LaunchAfter(float seconds) {
    StartCoroutine(GameState::Invoke_Method([this] { LaunchBullet(); }, seconds));
}

}  // namespace td
