// Drop shadow mesh effect. See Shadow.h.
#include "engine/ui/Shadow.h"

namespace td {

void Shadow::ModifyMesh(std::vector<UiMesh>& meshes) const { AddCopies(meshes, {effect_distance}); }

void Shadow::AddCopies(std::vector<UiMesh>& meshes, const std::vector<Vector2>& offsets) const {
    std::vector<UiMesh> out;
    out.reserve(meshes.size() * (offsets.size() + 1));
    for (Vector2 offset : offsets) {
        for (const UiMesh& m : meshes) {
            UiMesh copy = m;
            for (UiVertex& v : copy.vertices) {
                v.position += offset;
                // The graphic's colour is replaced, but its alpha can still fade the copy: 0.5
                // times a vertex alpha of 0.4 gives 0.2.
                float a = effect_color.a * (use_graphic_alpha ? v.color.a : 1.0f);
                v.color = {effect_color.r, effect_color.g, effect_color.b, a};
            }
            out.push_back(std::move(copy));
        }
    }
    // Originals go last to be drawn on top, and are moved only once the copies have been made from
    // them.
    for (UiMesh& m : meshes) out.push_back(std::move(m));
    meshes = std::move(out);
}

}  // namespace td
