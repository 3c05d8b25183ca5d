/*
 * Bends the flight by facing the aim point afresh each frame and then pitching the nose up
 * according to the distance left.
 */
#include "combat/ParabolaTrackingTarget.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>

namespace td {

void ParabolaTrackingTarget::Start() {
    BulletBase::Start();
    if (Ended()) return;
    distanceToTarget = Vec3::Distance(transform()->position(), target_pos);
}

void ParabolaTrackingTarget::Update() {
    if (Ended()) return;
    Transform* t = transform();
    const Vector3 aim = target_pos + Vector3(0, 0.1f, 0);
    t->LookAt(aim);
    const float left = Vec3::Distance(t->position(), aim);
    const float ratio = std::min(1.0f, left / distanceToTarget);
    // Negative pitch is nose up: a ratio of 1 gives -45, clamped to -42, and 0.5 gives -22.5.
    const float pitch = Mathf::Clamp(-45.0f * ratio, -42.0f, 42.0f);
    t->SetRotation(t->rotation() * Quat::Euler(pitch, 0, 0));
    const float step = speed * Time::deltaTime();
    // Capping the step stops a long frame from overshooting.
    t->Translate(t->forward() * std::min(step, left), Space::World);
    if (step >= Vec3::Distance(t->position(), aim)) Delete();
}

}  // namespace td
