/*
 * Fires salvos through one shared field: `gun` is set just before each LaunchBullet, which asks
 * the virtual LaunchPoint where the rocket starts.
 */
#include "characters/towers/Rocket1Tower.h"

#include "combat/Missile.h"
#include "core/GameState.h"

namespace td {

void Rocket1Tower::Remap(const Remapper& r) {
    FiringTower::Remap(r);
    r(shell_pos2);
}

void Rocket1Tower::SetAnimAttack() {
    gun = 1;
    LaunchBullet();
    // Delays count from the first rocket: a salvo of 4 sends the others at 0.2, 0.4 and 0.6 s.
    for (int next = 2; next <= salvo; ++next)
        StartCoroutine(GameState::Invoke_Method(
            [this, next] {
                // Set at launch time because the waiting calls share `gun`; each holds its own
                // copy of `next`.
                gun = next;
                LaunchBullet();
            },
            0.2f * static_cast<float>(next - 1)));
}

GameObject* Rocket1Tower::LaunchPoint(int index) const { return index == 2 ? shell_pos2.get() : shell_pos.get(); }

void Rocket1Tower::LaunchBullet() {
    PlaySound(SoundDef::Rocket1);
    // If the launch point is null, the rocket starts from `shell_pos`.
    Missile* rocket = SpawnShell<Missile>(LaunchPoint(gun));
    if (!rocket) return;
    if (gun_head) rocket->transform()->SetRotation(gun_head->transform()->rotation());
    rocket->target = attack_target;
    rocket->speed = 5;
    rocket->damage = attack;
}

void Rocket1Tower3::Remap(const Remapper& r) {
    Rocket1Tower::Remap(r);
    r(shell_pos3);
    r(shell_pos4);
}

GameObject* Rocket1Tower3::LaunchPoint(int index) const {
    if (index == 3) return shell_pos3.get();
    if (index == 4) return shell_pos4.get();
    return Rocket1Tower::LaunchPoint(index);
}

}  // namespace td
