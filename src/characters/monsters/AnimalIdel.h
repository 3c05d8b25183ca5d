// Poses a monster model for the next-round preview: idle, on the preview layer, its bars and
// markers removed, each copy starting its idle loop at a different moment.
#pragma once

#include "engine/Component.h"

namespace td {

class Animator;

class AnimalIdel : public Component {
    COMPONENT(AnimalIdel)
public:
    Ref<Animator> animator;

    void Remap(const Remapper& r) override;
    void Start() override;

    // Puts `obj` and all its descendants on `layer`.
    static void SetLayerRecursively(GameObject* obj, int layer);
};

}  // namespace td
