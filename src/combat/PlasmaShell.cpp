/*
 * Fires a whole beam within Start: CountRect lays a ground rectangle ahead of the gun, Damage
 * hurts the registered monsters inside it, and Delete ends the projectile. CountRect must run
 * first, because Damage tests positions against the corners it stores.
 */
#include "combat/PlasmaShell.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "combat/ImpactFx.h"
#include "core/RunStats.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace td {

void PlasmaShell::Remap(const Remapper& r) {
    BulletBase::Remap(r);
    r(particle);
}

void PlasmaShell::Start() {
    // The beam follows the gun, not the aim point, so it fires even when its target is gone.
    BulletBase::Start();
    CountRect();
    Damage();
    Delete();
}

void PlasmaShell::Delete() { DestroySelf(); }

void PlasmaShell::CountRect() {
    const Quaternion r = transform()->rotation();
    const Vector3 p = transform()->position();
    auto corner = [&](Vector3 local) {
        const Vector3 w = r * local + p;
        return Vector2(w.x, w.z);
    };
    // The beam is 0.9 wide. The corners go round the rectangle in order, which IsPointInMatrix
    // depends on.
    p1 = corner(Vector3(0.45f, 0, 0));
    p2 = corner(Vector3(-0.45f, 0, 0));
    p3 = corner(Vector3(-0.45f, 0, attack_range));
    p4 = corner(Vector3(0.45f, 0, attack_range));
}

float PlasmaShell::GetCross(Vector2 a, Vector2 b, Vector2 p) {
    // The sign tells on which side of the line from `a` to `b` the point lies; zero means on it.
    return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
}

bool PlasmaShell::IsPointInMatrix(Vector2 p) const {
    // Opposite edges run in opposite directions, so a point between them gives both crosses the
    // same sign; `>= 0` lets the border count as inside.
    return GetCross(p1, p2, p) * GetCross(p3, p4, p) >= 0 && GetCross(p2, p3, p) * GetCross(p4, p1, p) >= 0;
}

void PlasmaShell::Damage() {
    const Vector3 at = transform()->position();
    RunStats::Credit credit(Credited());
    for (ChrP2* m : ImpactFx::Monsters()) {
        const Vector3 mp = m->transform()->position();
        if (!IsPointInMatrix(Vector2(mp.x, mp.z))) continue;
        const float falloff = std::max(Vec3::Distance(mp, at) - 2.0f, 0.0f);
        // Damage is full up to distance 2, then falls linearly: range 10 and distance 7 give a
        // falloff of 5 and half damage.
        const float amount = damage * (attack_range - falloff) / attack_range;
        if (amount > 0) m->Damage(amount);
    }
    ImpactFx::SetReach(ImpactFx::Spawn(particle.get(), at, transform()->rotation()), attack_range);
}

}  // namespace td
