// Mesh renderer: material sharing rules and world bounds.
#include "engine/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace td {

// The copy starts without ownership even if the original had its own material; otherwise
// material() on the copy would hand out the original's material to be changed.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), shared_material_(other.shared_material_), owns_material_(false) {}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    shared_material_ = std::move(m);
    owns_material_ = false;
}

const MaterialPtr& MeshRenderer::material() {
    if (!owns_material_) {
        shared_material_ = shared_material_ ? std::make_shared<Material>(*shared_material_)
                                            : std::make_shared<Material>("Standard");
        // Skipping names that already carry the suffix keeps a copy of a copy from collecting it
        // twice.
        if (!shared_material_->name.empty() && shared_material_->name.find(" (Instance)") == std::string::npos)
            shared_material_->name += " (Instance)";
        owns_material_ = true;
    }
    return shared_material_;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh || mesh->vertices.empty()) return {transform()->position(), Vector3(0)};
    Bounds local = mesh->bounds();
    Matrix4 m = transform()->localToWorldMatrix();
    Bounds out{Vector3(m * Vector4(local.center, 1.0f)), Vector3(0)};
    // The bits of i pick the signs: 5 gives +x, -y, +z. All eight corners are needed because a
    // rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        out.Encapsulate(Vector3(m * Vector4(corner, 1.0f)));
    }
    return out;
}

void ImpostorGroup::Remap(const Remapper& r) {
    for (Ref<GameObject>& p : parts) r(p);
}

}  // namespace td
