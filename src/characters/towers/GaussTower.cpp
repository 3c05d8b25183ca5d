/*
 * Launches one fire shell per attack, whose damage travels in a FireBurn effect instead of being
 * set on the shell.
 */
#include "characters/towers/GaussTower.h"

#include "combat/FireBurn.h"
#include "combat/FireShell.h"

namespace td {

void GaussTower::SetAnimAttack() {
    PlaySound(SoundDef::Fire);
    LaunchBullet();
}

void GaussTower::LaunchBullet() {
    ChrP1::LaunchBullet();
    FireShell* fire = SpawnShell<FireShell>();
    if (!fire) return;
    fire->target = attack_target;
    fire->source = this;
    fire->shell_pos = shell_pos;
    fire->attack_range = attack_range;
    auto burn = std::make_unique<FireBurn>(this, attack, BuffLevel());
    burn->time = 2;
    // The move leaves `burn` empty, so its time has to be set before.
    fire->buffs.push_back(std::move(burn));
}

}  // namespace td
