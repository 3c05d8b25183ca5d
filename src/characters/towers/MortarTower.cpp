/*
 * Lobs one shell per attack, 0.05 s after the animation starts.
 */
#include "characters/towers/MortarTower.h"

#include "combat/MortarShell.h"

namespace td {

void MortarTower::SetAnimAttack() {
    SetAnimTrigger("attack");
    LaunchAfter(0.05f);
}

void MortarTower::LaunchBullet() {
    MortarShell* shell_ = SpawnShell<MortarShell>();
    if (!shell_) return;
    if (shell_scale > 0) shell_->transform()->SetLocalScale(Vector3(shell_scale));
    // Read at release, so a target changed during the delay is the one used.
    shell_->target = attack_target;
    shell_->damage = attack;
    shell_->ranage = 1;
    shell_->speed = 5;
}

}  // namespace td
