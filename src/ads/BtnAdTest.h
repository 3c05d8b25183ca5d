// A test button for the rewarded video: it takes the button on its own object and does
// nothing when pressed.
#pragma once

#include "engine/Component.h"

namespace td {

class Text;

class BtnAdTest : public Component {
    COMPONENT(BtnAdTest)
public:
    Ref<Text> text;  // not read

    void Remap(const Remapper& r) override { r(text); }
    void Start() override;
    void btn_click() {}
};

}  // namespace td
