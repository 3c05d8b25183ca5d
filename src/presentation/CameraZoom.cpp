#include "presentation/CameraZoom.h"

#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/EventSystem.h"
#include "presentation/CameraFit.h"

#include <algorithm>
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
    auto* fit = FastGet<CameraFit>(gameObject());
    if (!fit || whole_fov <= 0) return;
    // The wheel over a panel or dialog belongs to it, not to the board behind.
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0 && !EventSystem::IsPointerOverUI(Input::mousePosition())) {
        ZoomBy(wheel * kWheelStep);
        anchor_ = Input::mousePosition();
        anchored_ = true;
    }
    if (Input::GetKeyDown(Key::Plus) || Input::GetKeyDown(Key::Equals)) {
        ZoomBy(kKeyStep);
        anchored_ = false;
    }
    if (Input::GetKeyDown(Key::Minus)) {
        ZoomBy(-kKeyStep);
        anchored_ = false;
    }
    // Spreading the fingers by a factor k brings the picture k times closer.
    if (const float pinch = Input::pinchScale(); pinch != 1) {
        const float a = std::tan(whole_fov * 0.5f * Mathf::Deg2Rad), b = std::tan(close_fov * 0.5f * Mathf::Deg2Rad);
        const float now = a + (b - a) * target;
        if (a != b) target = Mathf::Clamp01((now / pinch - a) / (b - a));
        zoom = target;  // the fingers lead; no easing behind them
        anchored_ = false;
    }
    const float step = 1.0f - std::exp(-kEase * Time::unscaledDeltaTime());
    const float was = zoom;
    zoom += (target - zoom) * step;
    if (std::fabs(target - zoom) < 1e-3f) zoom = target;
    if (anchored_ && zoom != was) KeepUnderPointer(*fit, FovAt(zoom));
    if (zoom == target) anchored_ = false;
    fit->design_fov = FovAt(zoom);
}

void CameraZoom::KeepUnderPointer(CameraFit& fit, float next_design_fov) {
    auto* cam = GetComponent<Camera>();
    GameState* gs = GameState::Instance.get();
    if (!cam || !gs) return;
    const Plane ground{Vector3(0, 1, 0), Vector3(0)};
    auto under = [&](float fov, Vector3& hit) {
        cam->field_of_view = CameraFit::FittedFov(fov, fit.design_aspect, cam->aspect());
        const Ray r = cam->ScreenPointToRay(anchor_);
        float d = 0;
        if (!ground.Raycast(r, d) || d <= 0) return false;
        hit = r.GetPoint(d);
        return true;
    };
    Vector3 before, after;
    const bool seen = under(fit.design_fov, before) && under(next_design_fov, after);
    if (!seen) return;
    // Slide by what the narrower view moved, held inside the drag's rectangle like any drag.
    const Rect& rect = gs->camera_rect;
    const Vector3 at = cam->transform()->position();
    const Vector3 next(std::clamp(at.x + before.x - after.x, rect.x, rect.x + rect.width), at.y,
                       std::clamp(at.z + before.z - after.z, rect.y, rect.y + rect.height));
    if (next != at) cam->transform()->SetPosition(next);
}

}  // namespace td
