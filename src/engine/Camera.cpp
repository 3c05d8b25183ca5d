// Camera projection and the screen <-> world mappings.
#include "engine/Camera.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

namespace td {

namespace {
// The full-size surface the camera's rectangle is a part of.
Vector2 SurfaceSize(const Camera& cam) {
    // A camera drawing into a texture measures itself by that texture, not by the window.
    if (cam.target_texture) return {float(cam.target_texture->width()), float(cam.target_texture->height())};
    return {float(Screen::width()), float(Screen::height())};
}
}  // namespace

Rect Camera::pixelRect() const {
    Vector2 s = SurfaceSize(*this);
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::pixelWidth() const { return pixelRect().width; }
float Camera::pixelHeight() const { return pixelRect().height; }

float Camera::aspect() const {
    if (fixed_aspect > 0) return fixed_aspect;
    Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale is left at one, so scaling the camera's object does not stretch the picture.
    return glm::inverse(TRS(t->position(), t->rotation(), Vec3::one));
}

Matrix4 Camera::projectionMatrix() const {
    // Perspective depth breaks down when near is zero or the planes coincide, so near is kept
    // above zero and far beyond near.
    float n = std::max(near_clip_plane, 1e-4f);
    float f = std::max(far_clip_plane, n + 1e-3f);
    if (orthographic) {
        // A size of 5 on a full 1136 x 640 screen shows 10 units in height and 17.75 in width.
        float h = orthographic_size, w = orthographic_size * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(Mathf::Deg2Rad * Mathf::Clamp(field_of_view, 0.1f, 179.0f), aspect(), n, f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector4 cam = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * cam;
    // In perspective, w is zero for a point level with the camera; the tiny value avoids dividing
    // by zero. Points behind are not rejected: callers can tell them by a negative z.
    float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    Vector3 viewport{(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
    return ViewportToScreenPoint(viewport);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 v = ScreenToViewportPoint(screen);
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    // Half the visible height at this depth: with a 60 degree view and z = 10 it is 10 * tan(30) =
    // 5.77. The clamp must match projectionMatrix or the two mappings stop being inverses.
    float halfH = orthographic ? orthographic_size
                               : screen.z * std::tan(Mathf::Deg2Rad * Mathf::Clamp(field_of_view, 0.1f, 179.0f) * 0.5f);
    Vector3 cam{nx * halfH * aspect(), ny * halfH, screen.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * cam;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Two points one unit apart in depth give the direction for both projections: perspective rays
    // fan out, orthographic ones stay parallel to the camera's forward axis.
    Vector3 a = ScreenToWorldPoint({screen.x, screen.y, near_clip_plane});
    Vector3 b = ScreenToWorldPoint({screen.x, screen.y, near_clip_plane + 1.0f});
    return {a, Vec3::Normalize(b - a)};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

namespace {
// Enabled cameras in creation order; components add and remove themselves as they are
// enabled and disabled (a destroyed or deactivated camera is disabled first).
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    // Sorting by instance id puts a re-enabled camera back in its old place, and the check keeps
    // it from being listed twice.
    auto at = std::lower_bound(list.begin(), list.end(), this,
                               [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    if (at == list.end() || *at != this) list.insert(at, this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Camera*> Camera::allCameras() {
    if (!World::HasCurrent()) return {};
    World* world = &World::Current();
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->gameObject()->world() == world && c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order of the list.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    World* world = &World::Current();
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        // The list spans worlds, so cameras of other worlds are passed over.
        if (c->gameObject()->world() != world || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        // Kept as the fallback; the search goes on because a tagged camera may come later.
        if (!first) first = c;
    }
    return first;
}

}  // namespace td
