/*
 * Flies a rocket frame by frame: Update refreshes or replaces the target, tests for arrival, then
 * moves according to the phase `m_uptimer` has reached. Arriving and finding no replacement both
 * end in Delete.
 */
#include "combat/MissileTracking.h"

#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>

namespace td {

void MissileTracking::Start() {
    BulletBase::Start();
    m_uptimer = 0;
}

bool MissileTracking::FindTarget(ChrP2*& found) const {
    found = nullptr;
    float best = 5;
    for (ChrP2* m : ImpactFx::Monsters()) {
        const float d = Vec3::Distance(m->transform()->position(), target_pos);
        if (d < best) {
            best = d;
            found = m;
        }
    }
    return found != nullptr;
}

void MissileTracking::Update() {
    if (Ended()) return;
    Transform* t = transform();
    const float dt = Time::deltaTime();
    if (target.Valid() && !target->is_death) {
        // Aims 0.5 above the monster's position; a replacement gets this offset from the next
        // frame on.
        target_pos = target->transform()->position() + Vector3(0, 0.5f, 0);
    } else {
        ChrP2* next = nullptr;
        if (!FindTarget(next)) {
            Delete();
            return;
        }
        target = next;
        target_pos = next->transform()->position();
    }
    // Tested before moving, so the rocket does not step past its aim point.
    if (speed * dt >= Vec3::Distance(t->position(), target_pos)) {
        Delete();
        return;
    }
    m_uptimer += dt;
    if (m_uptimer < 0.7f) {
        speed -= 2 * dt;
        t->Translate(t->forward() * speed * dt, Space::World);
    } else if (m_uptimer < 2.0f) {
        const Vector3 forward = t->forward();
        const Vector3 dir = Vec3::Normalize(target_pos - t->position());
        // Seconds the remaining turn would take: 90 degrees at 180 per second gives 0.5, so a 0.02
        // s frame covers 4% of the angle.
        const float a = Vec3::Angle(forward, dir) / m_RotSpeed;
        Vector3 next = dir;
        // Within 0.1 s of alignment the rocket snaps to the target direction and gains speed
        // instead; this also keeps `dt / a` from dividing by zero.
        if (a > 0.1f || a < -0.1f)
            next = Vec3::Slerp(forward, dir, dt / a);
        else
            speed += 2 * dt;
        t->SetForward(Vec3::Normalize(next));
        Vector3 p = t->position() + t->forward() * speed * dt;
        if (p.y < 0.5f) p.y = 0.5f;
        t->SetPosition(p);
    } else {
        t->LookAt(target_pos);
        t->Translate(t->forward() * speed * dt, Space::World);
    }
}

}  // namespace td
