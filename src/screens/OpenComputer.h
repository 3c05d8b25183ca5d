// The button that opens the shop screen (ComputerShop).
#pragma once

#include "engine/Component.h"

namespace td {

class OpenComputer : public Component {
    COMPONENT(OpenComputer)
public:
    void Start() override;
    void btn_click();
};

}  // namespace td
