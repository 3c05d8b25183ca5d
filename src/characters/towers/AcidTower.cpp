/*
 * Attacks in two steps: SetAnimAttack starts the animation and sound and asks for the launch 0.1 s
 * later; LaunchBullet loads a gas bomb with two 3-second effects, which the bomb then owns.
 * Without a shell nothing is fired.
 */
#include "characters/towers/AcidTower.h"

#include "combat/BuffLowerMoveSpeed.h"
#include "combat/GasBom.h"
#include "combat/PoisonBuff.h"

namespace td {

void AcidTower::SetAnimAttack() {
    SetAnimTrigger("attack");
    PlaySound(SoundDef::CorkPop);
    LaunchAfter(0.1f);
}

void AcidTower::LaunchBullet() {
    GasBom* bomb = SpawnShell<GasBom>();
    if (!bomb) return;
    bomb->source = this;
    bomb->target = attack_target;
    bomb->speed = 5;
    bomb->range = 1;
    auto slow = std::make_unique<BuffLowerMoveSpeed>(this, slow_ratio, BuffLevel());
    slow->time = 3;
    bomb->buffs.push_back(std::move(slow));
    // The poison takes attack as it stands at launch.
    auto poison = std::make_unique<PoisonBuff>(this, attack, BuffLevel());
    poison->time = 3;
    bomb->buffs.push_back(std::move(poison));
}

}  // namespace td
