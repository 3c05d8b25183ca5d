// Outline mesh effect. See Outline.h.
#include "engine/ui/Outline.h"

namespace td {

void Outline::ModifyMesh(std::vector<UiMesh>& meshes) const {
    Vector2 d = effect_distance;
    AddCopies(meshes, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

}  // namespace td
