// Keeps what a camera shows across the screen when the screen is narrower than the picture was
// framed for: below `design_aspect` the vertical field of view widens so the horizontal one
// stays that of the design (a 4:3 screen sees the same board width, with more sky and
// foreground). Wider screens keep the framed view.
#pragma once

#include "engine/Component.h"

namespace td {

class CameraFit : public Component {
    COMPONENT(CameraFit)
public:
    float design_aspect = 1136.0f / 640.0f;
    float design_fov = 0;  // the framed vertical field of view; taken from the camera when 0

    void Awake() override;
    void LateUpdate() override;

    // The vertical field of view (degrees) that shows, at `aspect`, the width `fov` shows at
    // `design`; `fov` itself at or above the design aspect.
    static float FittedFov(float fov, float design, float aspect);
};

}  // namespace td
