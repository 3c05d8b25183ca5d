/*
 * Lands the arcing shell as a blast: sound and particles appear where the shell is, while damage
 * is measured from the aim point.
 */
#include "combat/MortarShell.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "combat/ImpactFx.h"
#include "core/RunStats.h"
#include "engine/GameObject.h"

#include <cmath>

namespace td {

void MortarShell::Remap(const Remapper& r) {
    ParabolaTrackingTarget::Remap(r);
    r(particle);
}

void MortarShell::Delete() {
    if (Ended()) return;
    DestroySelf();
    // Launched at a monster that was already gone: no aim point, no blast.
    if (!aimed) return;
    const Vector3 at = transform()->position();
    ImpactFx::Play(SoundDef::Bomb2, at);
    ImpactFx::Spawn(particle.get(), at);
    // A `ranage` of 1.5 reaches 2.0, and a monster exactly 2.0 away is still hit.
    const double reach = static_cast<double>(ranage) + 0.5;
    RunStats::Credit credit(Credited());
    for (ChrP2* m : ImpactFx::Monsters()) {
        // Height counts too, so a monster above or below the aim point is farther off than its
        // ground distance.
        const Vector3 d = m->transform()->position() - target_pos;
        const double dist = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                      static_cast<double>(d.z) * d.z);
        if (dist <= reach) m->Damage(damage);
    }
}

}  // namespace td
