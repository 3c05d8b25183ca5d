// Zooms the board's camera between the whole field and a close view: the mouse wheel, a pinch
// and the + / - keys move the target, and the view eases toward it (paused or not). It narrows
// the camera's framed field of view and never moves the camera, so the floor drag keeps the
// camera inside its rectangle at every zoom.
//
//   cam->AddComponent<CameraZoom>()->close_fov = 24;   // beside the camera's CameraFit
#pragma once

#include "engine/Component.h"

namespace td {

class CameraZoom : public Component {
    COMPONENT(CameraZoom)
public:
    float whole_fov = 0;   // the whole field; taken from the camera's CameraFit when 0
    float close_fov = 24;  // the close view
    float zoom = 0;        // 0 the whole field .. 1 the close view, as shown
    float target = 0;      // where the view is easing to

    static constexpr float kWheelStep = 0.2f;   // per wheel notch
    static constexpr float kKeyStep = 0.25f;    // per key press
    static constexpr float kEase = 12;          // per second

    // The framed field of view at zoom `z` (0..1): the visible height shrinks evenly.
    float FovAt(float z) const;
    // Moves the target by `steps` (positive closer), kept within 0..1.
    void ZoomBy(float steps);

    void Start() override;
    void Update() override;
};

}  // namespace td
