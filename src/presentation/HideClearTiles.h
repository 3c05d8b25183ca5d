// Keeps the painter's highlight tiles from costing a blended draw each while they show nothing:
// every frame, a child tile whose "_Color" is fully transparent has its renderer switched off,
// and on again as soon as a highlight tints it. Sits on the painter's object.
#pragma once

#include "engine/Component.h"

namespace td {

class HideClearTiles : public Component {
    COMPONENT(HideClearTiles)
public:
    void LateUpdate() override;
    bool PresentationOnly() const override { return true; }
};

}  // namespace td
