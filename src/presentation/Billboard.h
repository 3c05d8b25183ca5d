// Turns its object to face the main camera every frame (badges, bars and labels over the
// board), keeping the camera's up so text stays upright.
#pragma once

#include "engine/Component.h"

namespace td {

class Billboard : public Component {
    COMPONENT(Billboard)
public:
    void LateUpdate() override;
    bool PresentationOnly() const override { return true; }
};

}  // namespace td
