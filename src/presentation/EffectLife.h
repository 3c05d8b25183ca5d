// The life of a one-off effect: it grows and fades over `seconds` of game time, then removes
// its object. Effects are created by game code that never cleans them up, so each one ends
// itself.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class EffectLife : public Component {
    COMPONENT(EffectLife)
public:
    float seconds = 1;
    float grow_from = 1, grow_to = 1;  // uniform scale over the life, times the starting scale
    bool fade = false;                 // fades the alpha of its own renderers' colours to 0

    void Start() override;
    void Update() override;
    float age() const { return age_; }

private:
    float age_ = 0;
    Vector3 scale_{1};
};

}  // namespace td
