/*
 * Resolves the shot without any flight: Update goes straight to Delete, which shows both effects
 * and then hits.
 */
#include "combat/GatlingShell.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"

namespace td {

void GatlingShell::Remap(const Remapper& r) {
    BulletBase::Remap(r);
    r(start_particle);
    r(finish_particle);
}

void GatlingShell::Update() {
    if (!Ended()) Delete();
}

void GatlingShell::Delete() {
    // BulletBase::Start also lands here when the target is gone, before `target_pos` has been
    // recorded, so nothing may be drawn toward it.
    if (!target.Valid()) {
        DestroySelf();
        return;
    }
    const Vector3 at = transform()->position();
    ImpactFx::Spawn(start_particle.get(), at, Quat::LookRotation(target_pos - at));
    ImpactFx::Spawn(finish_particle.get(), target_pos);
    HitTarget(target.get());
    DestroySelf();
}

}  // namespace td
