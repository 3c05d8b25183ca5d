/*
 * Looks up the place for the animator's current state every late update and closes part of the gap
 * to it, so a state change in mid-move simply redirects the rectangle from where it is.
 */
#include "presentation/StatePlacement.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace td {

Vector2 StatePlacement::Target() const {
    if (!animator) return default_position;
    auto it = positions.find(animator->currentStateName());
    return it == positions.end() ? default_position : it->second;
}

void StatePlacement::Start() {
    // The first placement is immediate, with no slide in from wherever the rectangle was laid out.
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->anchored_position = Target();
}

void StatePlacement::LateUpdate() {
    RectTransform* rect = FastGet<RectTransform>(gameObject());
    if (!rect) return;
    const Vector2 target = Target();
    const Vector2 gap = target - rect->anchored_position;
    // Capped at 1 so a long frame cannot overshoot: at speed 14, a 0.1 s frame would give 1.4.
    const float k = std::min(1.0f, speed * Time::unscaledDeltaTime());
    // The last pixel snaps, so a panel comes to rest exactly where it belongs.
    rect->anchored_position = glm::length(gap) < 1.0f ? target : rect->anchored_position + gap * k;
}

}  // namespace td
