/*
 * Works out the field of view each frame from the stored design value, not the camera's current
 * one, so widening does not build up.
 */
#include "presentation/CameraFit.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <cmath>

namespace td {

float CameraFit::FittedFov(float fov, float design, float aspect) {
    if (aspect <= 0 || aspect >= design) return fov;
    // At half the design aspect the tangent doubles: 60 degrees becomes about 98.
    const float half = std::tan(fov * 0.5f * Mathf::Deg2Rad) * design / aspect;
    return 2.0f * std::atan(half) * Mathf::Rad2Deg;
}

void CameraFit::Awake() {
    if (design_fov <= 0)
        if (auto* cam = GetComponent<Camera>()) design_fov = cam->field_of_view;
}

void CameraFit::LateUpdate() {
    auto* cam = GetComponent<Camera>();
    if (!cam || design_fov <= 0) return;
    cam->field_of_view = FittedFov(design_fov, design_aspect, cam->aspect());
}

}  // namespace td
