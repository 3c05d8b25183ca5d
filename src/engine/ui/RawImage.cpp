// Raw texture display. See RawImage.h.
#include "engine/ui/RawImage.h"

namespace td {

// Stretches uv_rect over the whole rectangle without keeping the aspect; the scale argument is
// unused because a quad has no resolution.
void RawImage::PopulateMesh(const Rect& rect, float, std::vector<UiMesh>& out) const {
    UiMesh mesh;
    mesh.texture = texture;
    mesh.AddQuad({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {uv_rect.x, uv_rect.y}, {uv_rect.xMax(), uv_rect.yMax()},
                 drawColor());
    out.push_back(std::move(mesh));
}

}  // namespace td
