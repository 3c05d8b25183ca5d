/*
 * Steps toward a stored aim point, which derived kinds may refresh beforehand.
 */
#include "combat/BeelineTrackingTarget.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace td {

void BeelineTrackingTarget::Update() {
    if (!Ended()) Beeline();
}

void BeelineTrackingTarget::Beeline() {
    Transform* t = transform();
    const float step = speed * Time::deltaTime();
    const Vector3 flat(target_pos.x, t->position().y, target_pos.z);
    t->LookAt(flat);
    t->Translate(t->forward() * step, Space::World);
    // Measured after the move: 1.5 away with a step of 1 leaves 0.5, so the flight ends this
    // frame.
    if (step >= Vec3::Distance(t->position(), flat)) Delete();
}

}  // namespace td
