/*
 * Fires one shot per attack without delay and steps the barrel round.
 */
#include "characters/towers/GatlingTower.h"

#include "combat/GatlingShell.h"

namespace td {

void GatlingTower::Remap(const Remapper& r) {
    FiringTower::Remap(r);
    r(barrel);
}

void GatlingTower::SetAnimAttack() {
    SetAnimTrigger("attack");
    PlaySound(SoundDef::Gatling);
    LaunchBullet();
}

void GatlingTower::LaunchBullet() {
    if (GatlingShell* shot = SpawnShell<GatlingShell>()) {
        shot->source = this;
        shot->target = attack_target;
        shot->damage = attack;
    }
    // Outside the shot's test, so the barrel turns even without a shell; steps of 120 come full
    // circle after three.
    if (barrel) barrel->transform()->Rotate(Vec3::forward, barrel_step, Space::Self);
}

}  // namespace td
