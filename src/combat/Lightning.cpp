#include "combat/Lightning.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"

namespace td {

void Lightning::Remap(const Remapper& r) {
    BulletBase::Remap(r);
    r(start_particle);
    r(finish_particle);
}

void Lightning::Update() {
    if (!Ended()) Delete();
}

void Lightning::Delete() {
    if (Ended()) return;
    // The arc shows even when its monster has just gone, but only toward a point it really aimed at.
    if (aimed) {
        const Vector3 at = transform()->position();
        ImpactFx::Spawn(start_particle.get(), at, Quat::LookRotation(target_pos - at));
        ImpactFx::Spawn(finish_particle.get(), target_pos);
    }
    if (target.Valid()) HitTarget(target.get());
    DestroySelf();
}

}  // namespace td
