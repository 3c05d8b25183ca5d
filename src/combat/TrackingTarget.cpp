/*
 * Steps its object toward a moving target each frame and destroys it on arrival or once the target
 * is gone.
 */
#include "combat/TrackingTarget.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace td {

void TrackingTarget::Update() {
    if (gameObject()->IsDestroying()) return;
    if (!target.Valid()) {
        World::Current().Destroy(gameObject());
        return;
    }
    Transform* t = transform();
    const Vector3 goal = target->transform()->localPosition();
    const Vector3 aim = goal + Vector3(0, 0.5f, 0);
    t->SetLocalPosition(Vec3::MoveTowards(t->localPosition(), aim, speed * Time::deltaTime()));
    const Vector3 p = t->localPosition();
    // At the aim point the goal is exactly 0.5 away, which fails the first test, so the second
    // ends it.
    if (Vec3::Distance(p, goal) < 0.5f || Vec3::Distance(p, aim) < 1e-4f) World::Current().Destroy(gameObject());
}

}  // namespace td
