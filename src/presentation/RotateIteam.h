// Up to three decorations made from templates that circle their holder at 150 degrees a second
// (a preview turntable, sparks around a pickup).
#pragma once

#include "engine/Component.h"

namespace td {

class RotateIteam : public Component {
    COMPONENT(RotateIteam)
public:
    static constexpr float kDegreesPerSecond = 150;

    Ref<GameObject> item1, item2, item3;     // templates; any may be empty
    Ref<GameObject> _item1, _item2, _item3;  // the objects made from them

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace td
