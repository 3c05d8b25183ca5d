#include "scene/art/CameraZoom.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "scene/art/CameraFit.h"

#include <cmath>

namespace td {

float CameraZoom::FovAt(float z) const {
    // Even steps in what is seen, not in the angle: interpolate the tangent of the half angle.
    const float a = std::tan(whole_fov * 0.5f * Mathf::Deg2Rad), b = std::tan(close_fov * 0.5f * Mathf::Deg2Rad);
    const float t = Mathf::Clamp01(z);
    return 2.0f * std::atan(a + (b - a) * t) * Mathf::Rad2Deg;
}

void CameraZoom::ZoomBy(float steps) { target = Mathf::Clamp01(target + steps); }

void CameraZoom::Start() {
    if (whole_fov <= 0)
        if (auto* fit = GetComponent<CameraFit>()) whole_fov = fit->design_fov;
}

void CameraZoom::Update() {
    auto* fit = GetComponent<CameraFit>();
    if (!fit || whole_fov <= 0) return;
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0) ZoomBy(wheel * kWheelStep);
    if (Input::GetKeyDown(Key::Plus) || Input::GetKeyDown(Key::Equals)) ZoomBy(kKeyStep);
    if (Input::GetKeyDown(Key::Minus)) ZoomBy(-kKeyStep);
    // Spreading the fingers by a factor k brings the picture k times closer.
    if (const float pinch = Input::pinchScale(); pinch != 1) {
        const float a = std::tan(whole_fov * 0.5f * Mathf::Deg2Rad), b = std::tan(close_fov * 0.5f * Mathf::Deg2Rad);
        const float now = a + (b - a) * target;
        if (a != b) target = Mathf::Clamp01((now / pinch - a) / (b - a));
        zoom = target;  // the fingers lead; no easing behind them
    }
    const float step = 1.0f - std::exp(-kEase * Time::unscaledDeltaTime());
    zoom += (target - zoom) * step;
    if (std::fabs(target - zoom) < 1e-3f) zoom = target;
    fit->design_fov = FovAt(zoom);
}

}  // namespace td
