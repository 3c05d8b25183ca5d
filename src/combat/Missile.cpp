/*
 * Ends the guided flight with a blast and a hit on whichever monster is then the target.
 */
#include "combat/Missile.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"

namespace td {

void Missile::Remap(const Remapper& r) {
    MissileTracking::Remap(r);
    r(particle);
}

void Missile::Delete() {
    if (Ended()) return;
    // Destruction waits for the end of the frame, so the transform can still be read below.
    DestroySelf();
    if (!target.Valid()) return;
    const Vector3 at = transform()->position();
    ImpactFx::Play(SoundDef::Bomb1, at);
    ImpactFx::Spawn(particle.get(), at);
    HitTarget(target.get());
}

}  // namespace td
