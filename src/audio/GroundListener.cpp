/*
 * Keeps the object at the spot on the ground that the view looks at, turned the way the view
 * faces. Start and every LateUpdate go through Follow, which does nothing while no view is set.
 */
#include "audio/GroundListener.h"

#include "engine/AudioListener.h"
#include "engine/GameObject.h"

#include <cmath>

namespace td {

void GroundListener::Awake() {
    if (!GetComponent<AudioListener>()) gameObject()->AddComponent<AudioListener>();
}

Vector3 GroundListener::GroundPoint(Vector3 from, Vector3 forward, float ground_y) {
    // A nearly level view would divide by almost zero and throw the point far away.
    if (forward.y > -1e-4f) return from;
    // From height 10 with forward.y at -0.5 and the ground at 0, t is 20. A start below the ground
    // gives a negative t and stays where it is.
    const float t = (ground_y - from.y) / forward.y;
    return t > 0 ? from + forward * t : from;
}

void GroundListener::Follow() {
    if (!view) return;
    const Transform* cam = view->transform();
    const Vector3 forward = cam->forward();
    transform()->SetPosition(GroundPoint(cam->position(), forward, ground_y));
    Vector3 heading(forward.x, 0, forward.z);
    // Looking straight down leaves no heading, so the last rotation is kept.
    if (std::fabs(heading.x) + std::fabs(heading.z) > 1e-4f) transform()->SetRotation(Quat::LookRotation(heading));
}

}  // namespace td
