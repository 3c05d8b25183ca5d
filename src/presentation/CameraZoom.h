// Zooms the board's camera between the whole field and a close view: the mouse wheel, a pinch
// and the + / - keys move the target, and the view eases toward it (paused or not). It narrows
// the camera's framed field of view; the camera keeps its height, and moves only to keep the
// ground under the pointer in place while the wheel zooms, held inside the drag's rectangle as
// a drag is, so the drag keeps its limits at every zoom.
//
//   cam->AddComponent<CameraZoom>()->close_fov = 24;   // beside the camera's CameraFit
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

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

private:
    void KeepUnderPointer(class CameraFit& fit, float next_design_fov);
    Vector2 anchor_{0, 0};
    bool anchored_ = false;
};

}  // namespace td
