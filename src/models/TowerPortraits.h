// Small portraits of every tower kind and the rock, drawn from their own models: a studio far
// below the board holds one model per kind on a layer only its camera sees, and each camera
// draws into that kind's picture. The cameras draw once (the first frame anything is drawn)
// and then the studio switches itself off; the pictures keep what was drawn. A world that
// nothing draws gets the pictures but no studio.
//
//   TexturePtr p = TowerPortraits::Of(NodeDef::MortarTower2);   // the same object every call
//   image->sprite = p;                                          // shown like any picture
//   TowerPortraits::Build(world);                               // once per game scene
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <vector>

namespace td {

class Camera;

class TowerPortraits : public Component {
    COMPONENT(TowerPortraits)
public:
    static constexpr int kPixels = 96;
    static constexpr const char* kLayer = "portrait";

    // The picture of a tower kind (9..105) or the rock; null for anything else.
    static TexturePtr Of(NodeDef kind);
    // The studio, in a world that is drawn; each picture's backdrop is its family's colour.
    static void Build(World& world);
    // A tower kind's family colour (the rock's own for the rock).
    static Color FamilyColor(NodeDef kind);

    std::vector<Camera*> cameras;
    int64_t built_at = -1;  // frames rendered when the studio was made

    void LateUpdate() override;
};

}  // namespace td
