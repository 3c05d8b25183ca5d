// Shows a texture as it is, typically a camera's render target (a minimap, a preview).
#pragma once

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace td {

class RawImage : public Graphic {
    COMPONENT(RawImage)
public:
    TexturePtr texture;
    Rect uv_rect{0, 0, 1, 1};

protected:
    void PopulateMesh(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const override;
};

}  // namespace td
