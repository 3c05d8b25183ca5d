/*
 * Sets one animator integer at start; without an animator, nothing happens.
 */
#include "presentation/DefaultAnimator.h"

#include "engine/Animator.h"

namespace td {

void DefaultAnimator::Start() {
    if (animator) animator->SetInteger("animation", kPose);
}

}  // namespace td
