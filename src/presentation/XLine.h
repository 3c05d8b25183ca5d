// Marks a line effect in a template: the line object and the effect played along it, for
// the scene's own wiring. It has no behaviour.
#pragma once

#include "engine/Component.h"

namespace td {

class XLine : public Component {
    COMPONENT(XLine)
public:
    Ref<GameObject> Line;
    Ref<GameObject> FXef;

    void Remap(const Remapper& r) override {
        r(Line);
        r(FXef);
    }
};

}  // namespace td
