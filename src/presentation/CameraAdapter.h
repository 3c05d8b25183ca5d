// Holds the camera on its object at the design shape, 1136 : 640, whatever the window's.
#pragma once

#include "engine/Component.h"

namespace td {

class CameraAdapter : public Component {
    COMPONENT(CameraAdapter)
public:
    static constexpr float kAspect = 1.775f;
    void Start() override;
};

}  // namespace td
