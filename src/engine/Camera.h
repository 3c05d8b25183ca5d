// Camera: how the world is seen, as a component on a GameObject.
//
// The camera looks along its object's +Z with +Y up and +X to the right of the picture.
// Screen points are pixels from the bottom-left corner of the camera's pixel rectangle, y up;
// the rectangle is `rect` (0..1 of the screen, or of `target_texture` when that is set).
//
//   Camera* cam = Camera::main();
//   Vector3 s = cam->WorldToScreenPoint(tower->transform()->position());   // s.z: depth
//   Ray r = cam->ScreenPointToRay({mouse.x, mouse.y});
//
// Cameras draw in `depth` order, lowest first; each draws the layers in `culling_mask`.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

#include <vector>

namespace td {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Material;

class Camera : public Component {
    COMPONENT(Camera)
public:
    bool orthographic = false;
    float field_of_view = 60.0f;    // vertical, degrees
    float orthographic_size = 5.0f; // half the visible height, world units
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    float depth = 0;                // draw order among cameras
    CameraClearFlags clear_flags = CameraClearFlags::SolidColor;
    Color background_color{0.19f, 0.30f, 0.47f, 1.0f};
    int culling_mask = -1;          // one bit per layer; -1 sees everything
    Rect rect{0, 0, 1, 1};          // viewport, fractions of the screen or target
    TexturePtr target_texture;      // render_target texture to draw into, or null for the screen
    // Bloom post pass ("_Threshold", "_BlurSpread", "_Bloom"); null for none.
    std::shared_ptr<Material> post_effect;
    // A fixed width / height for the projection; 0 follows the pixel rectangle.
    float fixed_aspect = 0;

    // fixed_aspect when set, else width / height of the pixel rectangle (1 when it has no size yet).
    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;
    // The pixel rectangle on the screen or target.
    Rect pixelRect() const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask & (1 << layer)) != 0; }

    // World to camera space (x right, y up, z forward: left-handed like the world).
    Matrix4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    Matrix4 projectionMatrix() const;

    // x, y in screen pixels; z the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point, direction unit length.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Screen point to viewport fractions (0..1 over the camera's rectangle) and back.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    // The active, enabled camera tagged "MainCamera", else the first active, enabled camera.
    // Cheap: enabled cameras keep themselves in a short list, so per-frame callers may ask.
    static Camera* main();
    // Active, enabled cameras of the current world in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();
};

}  // namespace td
