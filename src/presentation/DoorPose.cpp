/*
 * Moves a linear swing amount toward the animator's flag and poses the leaves from an eased copy;
 * without an Animator the door shuts.
 */
#include "presentation/DoorPose.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace td {

void DoorPose::LateUpdate() {
    Animator* animator = GetComponent<Animator>();
    float target = animator && animator->GetBool("open") ? 1.0f : 0.0f;
    amount = Mathf::MoveTowards(amount, target, speed * Time::deltaTime());
    Apply();
}

// At amount 0.5, t is 1 - 0.25 = 0.75, so an open_angle of 100 gives 75 degrees.
void DoorPose::Apply() {
    // Ease out: fast at first, settling gently against the stop.
    float t = 1 - (1 - amount) * (1 - amount);
    if (left_leaf) left_leaf->transform()->SetLocalRotation(Quat::Euler(0, -open_angle * t, 0));
    if (right_leaf) right_leaf->transform()->SetLocalRotation(Quat::Euler(0, open_angle * t, 0));
}

}  // namespace td
