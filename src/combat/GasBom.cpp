#include "combat/GasBom.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"

namespace td {

void GasBom::Remap(const Remapper& r) {
    ParabolaTrackingTarget::Remap(r);
    r(particle);
}

void GasBom::Delete() {
    if (Ended()) return;
    DestroySelf();
    // Launched at a monster that was already gone: no aim point, no cloud.
    if (!aimed) return;
    ImpactFx::Play(SoundDef::Gas, target_pos);
    ImpactFx::Spawn(particle.get(), transform()->position());
    const float reach = range + 0.5f;
    for (ChrP2* m : ImpactFx::Monsters())
        if (Vec3::Distance(m->transform()->position(), target_pos) < reach) GiveBuffs(m);
}

}  // namespace td
