// Moves a UI rectangle to the place its animation state asks for: the sliding card bar and
// merge panel, the card reveal. Each state name maps to an anchored position; other states
// keep the default. The move eases in real time, so a paused game still slides its panels.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <map>
#include <string>

namespace td {

class Animator;

class StatePlacement : public Component {
    COMPONENT(StatePlacement)
public:
    Ref<Animator> animator;
    std::map<std::string, Vector2> positions;
    Vector2 default_position{0};
    float speed = 14;  // share of the remaining way covered per second, roughly

    void Remap(const Remapper& r) override { r(animator); }
    void Start() override;
    void LateUpdate() override;

private:
    Vector2 Target() const;
};

}  // namespace td
