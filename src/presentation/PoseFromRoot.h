// Poses a body from the state machine of another object instead of the one the body came with:
// the mutant's body follows the Animator on the mutant's own object, where its throw events are
// heard. Sits beside the body's ProceduralPose.
#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"

namespace td {

class PoseFromRoot : public Component {
    COMPONENT(PoseFromRoot)
public:
    Ref<Animator> source;
    void Remap(const Remapper& r) override { r(source); }
    void LateUpdate() override;
};

}  // namespace td
