/*
 * Strikes monsters straight from the board's list, in list order and not by distance, without
 * using `attack_target`.
 */
#include "characters/towers/TeslaTower.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "combat/Lightning.h"

namespace td {

void TeslaTower::SetAnimAttack() {
    PlaySound(SoundDef::Tesla);
    LaunchBullet();
}

void TeslaTower::LaunchBullet() {
    const float range = attack_range;
    const Vector3 at = transform()->position();
    int struck = 0;
    for (ChrP2* m : ImpactFx::Monsters()) {
        if (Vec3::Distance(m->transform()->position(), at) < range) {
            if (Lightning* bolt = SpawnShell<Lightning>()) {
                bolt->target = m;
                bolt->damage = attack;
            }
            // Counts monsters in range, whether or not a bolt was spawned, so the loop ends at
            // `attack_count` either way.
            ++struck;
        }
        if (struck >= attack_count) break;
    }
}

}  // namespace td
