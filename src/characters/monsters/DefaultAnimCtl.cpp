/*
 * Start searches the children for an Animator and sets "anim_state" to 0, but only while animState
 * is Idle.
 */
#include "characters/monsters/DefaultAnimCtl.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace td {

void DefaultAnimCtl::Remap(const Remapper& r) { r(animator); }

void DefaultAnimCtl::Start() {
    animator = GetComponentInChildren<Animator>(true);
    if (animator && animState == AnimState::Idle) animator->SetInteger("anim_state", 0);
}

}  // namespace td
