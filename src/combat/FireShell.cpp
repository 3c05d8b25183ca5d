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

bool FireShell::is_range(Vector3 from, Vector3 ahead, Vector3 target, float angle, float distance) {
    // The reach first: it is the cheaper test, and most of a crowd is out of it.
    return Vec3::Distance(target, from) < distance && Vec3::Angle(target - from, ahead) < angle;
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
    const Vector3 from = transform()->position(), ahead = transform()->forward();
    for (ChrP2* m : ImpactFx::Monsters()) {
        if (!is_range(from, ahead, m->transform()->position(), 30, attack_range)) continue;
        GiveBuffs(m);
        m->Damage(damage);
    }
    ImpactFx::SetReach(ImpactFx::Spawn(particle.get(), transform()->position(), transform()->rotation(),
                                       shell_pos ? shell_pos->transform() : nullptr),
                       attack_range);
    DestroySelf();
}

}  // namespace td
