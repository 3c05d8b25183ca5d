// The base of full-screen picture effects on a camera. A subclass names its shader and sets
// the material's parameters each frame; the renderer runs the shader's passes over the
// camera's picture (the camera's post_effect). A shader that is missing or is not a picture
// pass switches the effect off the first time it is asked for.
#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace td {

class Camera;
class Material;

class PostEffectRenderer : public Component {
public:
    std::shared_ptr<Material> m_mat;

    PostEffectRenderer() = default;
    // A copy makes its own material on first use.
    PostEffectRenderer(const PostEffectRenderer& o) : Component(o) {}

    virtual std::string ShaderName() const = 0;
    // The effect's material, made on first use; null once the effect has switched itself off.
    Material* Mat();
    void NotSupport() { SetEnabled(false); }

    // The picture step: parameters for this frame, and the material handed to the camera.
    void LateUpdate() override;
    void OnDisable() override;
    // Only the picture reads the effect's material.
    bool PresentationOnly() const override { return true; }

protected:
    // Sets the material's parameters for the coming picture; the base sets none.
    virtual void OnRenderImage(Material&) {}
    Camera* TargetCamera() const;
};

}  // namespace td
