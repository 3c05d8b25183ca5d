// Draws a mesh with a material at its object's transform.
//
//   auto* r = obj->AddComponent<MeshRenderer>(Mesh::Cube(), sharedStoneMaterial);
//   r->material()->SetColor("_Color", Color(1, 0, 0));   // now this object's own copy
//
// material() gives this renderer its own copy of the shared material on first use (later
// changes to the shared one no longer reach it); sharedMaterial() is the one others see. A copy
// made by Instantiate shares the original's material until it asks for its own.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

#include <vector>

namespace td {

class MeshRenderer : public Component {
    COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), shared_material_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    MeshPtr mesh;

    const MaterialPtr& sharedMaterial() const { return shared_material_; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own material: copies the shared one the first time (a new "Standard"
    // material when there is none).
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // True once material() has made this renderer its own copy.
    bool hasOwnMaterial() const { return owns_material_; }

    // World-space box of the mesh at the object's transform.
    Bounds bounds() const;

private:
    MaterialPtr shared_material_;
    bool owns_material_ = false;
};

// Marks a figure made of many mesh renderers (the renderers under `parts`) that the renderer may
// draw, while the whole figure is a few dozen pixels tall, as one picture from its cache of
// pictures. The pictures are taken in this object's frame (its position, heading and scale),
// and `pose` says which moment of the figure's movement its parts stand in: figures with the
// same parts (meshes and materials) in the same pose and seen from the same side share one
// picture. A pose below 0 (a movement the cache does not hold) draws the meshes.
//
//   auto* g = model->AddComponent<ImpostorGroup>();
//   g->parts = {meshRoot, skeleton};
//   g->pose = 3;   // set by whatever moves the parts, each frame
class ImpostorGroup : public Component {
    COMPONENT(ImpostorGroup)
public:
    std::vector<Ref<GameObject>> parts;
    // The figure's bounding sphere in this object's frame, for deciding how big it looks.
    Vector3 centre{0, 0.35f, 0};
    float radius = 0.45f;
    int pose = -1;

    void Remap(const Remapper& r) override;
    // Only the renderer reads it.
    bool PresentationOnly() const override { return true; }
};

}  // namespace td
