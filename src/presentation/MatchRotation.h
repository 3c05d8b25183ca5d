// Keeps an object turned like another one. A generated monster's body parts sit beside its
// turning "model" (the generator finds them by fixed paths from the root), so they follow it.
#pragma once

#include "engine/Component.h"

namespace td {

class MatchRotation : public Component {
    COMPONENT(MatchRotation)
public:
    Ref<GameObject> source;

    void Remap(const Remapper& r) override;
    void LateUpdate() override;
};

}  // namespace td
