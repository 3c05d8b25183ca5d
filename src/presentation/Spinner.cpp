/*
 * Adds a small turn to the current rotation each update, while the bob is computed afresh from the
 * position stored in Start, so it cannot drift.
 */
#include "presentation/Spinner.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>

namespace td {

void Spinner::Start() { rest_ = transform()->localPosition(); }

void Spinner::Update() {
    float dt = Time::deltaTime();
    time_ += dt;
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Quat::AngleAxis(degrees_per_second * dt, axis));
    if (bob_height != 0 && bob_period > 0) {
        float s = std::sin(2.0f * Mathf::PI * (time_ + phase) / bob_period);
        // With a period of 2 and no phase, time 0.5 gives a sine of 1, the full bob_height above
        // rest.
        t->SetLocalPosition(rest_ + Vector3(0, bob_height * s, 0));
    }
}

}  // namespace td
