// Poses a monster model frozen in mid-run (a body being carried off or eaten), on the preview
// layer, without its bar or marker.
#pragma once

#include "engine/Component.h"

namespace td {

class Animator;

class AnimalEat : public Component {
    COMPONENT(AnimalEat)
public:
    Ref<Animator> animator;
    float speed = 1;

    void Remap(const Remapper& r) override;
    void Start() override;
};

}  // namespace td
