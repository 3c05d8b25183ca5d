/*
 * Keeps a camera's post_effect pointed at a lazily made material: LateUpdate refreshes the
 * parameters, then assigns it again, and disabling withdraws it.
 */
#include "presentation/PostEffectRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"

namespace td {

Camera* PostEffectRenderer::TargetCamera() const { return GetComponent<Camera>(); }

Material* PostEffectRenderer::Mat() {
    if (m_mat) return m_mat.get();
    const Shader* shader = Shader::Find(ShaderName());
    if (!shader || !shader->post_effect) {
        NotSupport();
        return nullptr;
    }
    m_mat = std::make_shared<Material>(ShaderName());
    return m_mat.get();
}

void PostEffectRenderer::LateUpdate() {
    Camera* cam = TargetCamera();
    Material* mat = Mat();
    if (!cam || !mat) return;
    OnRenderImage(*mat);
    cam->post_effect = m_mat;
}

void PostEffectRenderer::OnDisable() {
    Camera* cam = TargetCamera();
    // Clears the slot only while it still holds this material, so another effect that has taken
    // the camera since keeps its picture.
    if (cam && m_mat && cam->post_effect == m_mat) cam->post_effect = nullptr;
}

}  // namespace td
