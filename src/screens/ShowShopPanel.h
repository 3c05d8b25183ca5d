// The button that slides the card bar out.
#pragma once

#include "engine/Component.h"

namespace td {

class ShowShopPanel : public Component {
    COMPONENT(ShowShopPanel)
public:
    void Start() override;
};

}  // namespace td
