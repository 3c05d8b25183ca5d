/*
 * Fires one beam per attack without delay, sized and sped by the tier's settings.
 */
#include "characters/towers/PlasmaTower.h"

#include "combat/PlasmaShell.h"

namespace td {

void PlasmaTower::SetAnimAttack() {
    PlaySound(SoundDef::Plasma);
    SetAnimTrigger("attack");
    LaunchBullet();
}

void PlasmaTower::LaunchBullet() {
    PlasmaShell* beam = SpawnShell<PlasmaShell>();
    if (!beam) return;
    // Follows the gun, not the target; without a gun head the spawned rotation stays.
    if (gun_head) beam->transform()->SetRotation(gun_head->transform()->rotation());
    beam->target = attack_target;
    beam->speed = beam_speed;
    beam->damage = attack;
    if (beam_from_range) beam->attack_range = attack_range;
}

}  // namespace td
