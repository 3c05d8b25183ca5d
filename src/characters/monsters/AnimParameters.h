// The special monster kinds drive their bodies through two integer parameters: "animation",
// written by the walking monster's own setters, and "anim_state", written by the setters a kind
// replaces. The bodies' state machines follow whichever holds a mapped value, so writing one
// clears the other: otherwise an old value of the other would pull the body back at once.
#pragma once

#include "engine/Animator.h"

#include <string>

namespace td {

inline void SetOneAnimParameter(Animator* animator, const std::string& name, int value) {
    if (!animator) return;
    animator->SetInteger(name == "animation" ? "anim_state" : "animation", 0);
    animator->SetInteger(name, value);
}

}  // namespace td
