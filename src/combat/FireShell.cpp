#include "combat/FireShell.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "combat/ImpactFx.h"
#include "core/RunStats.h"
#include "engine/GameObject.h"

namespace td {

void FireShell::Remap(const Remapper& r) {
    BulletBase::Remap(r);
    r(particle);
    r(shell_pos);
}

void FireShell::Update() {
    if (!Ended()) Delete();
}

bool FireShell::is_range(const Transform* src, const Transform* target, float angle, float distance) const {
    const Vector3 to = target->position() - src->position();
    if (!(Vec3::Angle(to, src->forward()) < angle)) return false;
    return Vec3::Distance(target->position(), transform()->position()) < distance;
}

void FireShell::Delete() {
    if (Ended()) return;
    // Launched at a monster that was already gone: no aim point, no cone.
    if (!aimed) {
        DestroySelf();
        return;
    }
    transform()->LookAt(target_pos);
    RunStats::Credit credit(Credited());
    for (ChrP2* m : ImpactFx::Monsters()) {
        if (!is_range(transform(), m->transform(), 30, attack_range)) continue;
        GiveBuffs(m);
        m->Damage(damage);
    }
    ImpactFx::SetReach(ImpactFx::Spawn(particle.get(), transform()->position(), transform()->rotation(),
                                       shell_pos ? shell_pos->transform() : nullptr),
                       attack_range);
    DestroySelf();
}

}  // namespace td
