// A drop shadow under a UI graphic: a copy of its geometry in effect_color, moved by
// effect_distance (canvas units), drawn before it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace td {

class Shadow : public Component, public IMeshModifier {
    COMPONENT(Shadow)
public:
    Color effect_color{0, 0, 0, 0.5f};
    Vector2 effect_distance{1, -1};
    // The copy's alpha is also multiplied by the graphic's own alpha.
    bool use_graphic_alpha = true;

    void ModifyMesh(std::vector<UiMesh>& meshes) const override;

protected:
    // Copies of `meshes` at each offset, in effect_color, placed before the originals.
    void AddCopies(std::vector<UiMesh>& meshes, const std::vector<Vector2>& offsets) const;
};

}  // namespace td
