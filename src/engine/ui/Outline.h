// An outline around a UI graphic (floating numbers, labels over the board): four copies of its
// geometry in effect_color, moved by +-effect_distance on both axes, drawn before it.
#pragma once

#include "engine/ui/Shadow.h"

namespace td {

class Outline : public Shadow {
    COMPONENT(Outline)
public:
    void ModifyMesh(std::vector<UiMesh>& meshes) const override;
};

}  // namespace td
