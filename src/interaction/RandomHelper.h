// The close button of the help panel about drawing cards.
#pragma once

#include "engine/Component.h"

namespace td {

class Button;

class RandomHelper : public Component {
    COMPONENT(RandomHelper)
public:
    Ref<Button> btn_close;

    void Remap(const Remapper& r) override { r(btn_close); }
    void Start() override;
    void btn_close_click();
};

}  // namespace td
