/*
 * Plays the attack animation and, 0.6 s later, sends a bolt that does its harm through an attached
 * effect.
 */
#include "characters/towers/CrossbowTower.h"

#include "combat/ArmourPiercingDamage.h"
#include "combat/BulletBase.h"

namespace td {

void CrossbowTower::SetAnimAttack() {
    SetAnimTrigger("attack");
    LaunchAfter(0.6f);
}

void CrossbowTower::LaunchBullet() {
    BulletBase* bolt = SpawnShell<BulletBase>();
    PlaySound(SoundDef::Arrow);
    if (!bolt) return;
    bolt->target = attack_target;
    bolt->source = this;
    // Zero, so the hit adds nothing to what the piercing effect deals.
    bolt->damage = 0;
    bolt->speed = bolt_speed;
    auto pierce = std::make_unique<ArmourPiercingDamage>(this, attack, armour_piercing, BuffLevel());
    pierce->time = 1;
    bolt->buffs.push_back(std::move(pierce));
}

}  // namespace td
