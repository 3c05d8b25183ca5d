/*
 * Tests the animator's state each late update and switches the target only when its active flag
 * differs.
 */
#include "presentation/VisibleInState.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace td {

void VisibleInState::Remap(const Remapper& r) {
    r(animator);
    r(target);
}

void VisibleInState::LateUpdate() {
    if (!animator || !target) return;
    const bool on = animator->IsInState(state);
    if (target->activeSelf() != on) target->SetActive(on);
}

}  // namespace td
