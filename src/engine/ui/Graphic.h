// Base of everything the UI draws: a colour, whether it takes pointer hits, and the geometry
// it makes for its rectangle.
//
// `tint` is the run-time colour multiplier a Button or Slider sets for its hover and pressed
// looks; it multiplies `color` without changing it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiMesh.h"

#include <memory>
#include <vector>

namespace td {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycast_target = true;
    // Drawn with this material instead of the default UI look ("_Color" and "_MainTex" apply).
    std::shared_ptr<Material> override_material;
    Color tint = Color::White();

    Color drawColor() const { return MultiplyColor(color, tint); }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether a pointer at `screen`, inside this graphic's screen rectangle `screenRect`,
    // hits it: active, enabled, a raycast target, and every hit-test filter on its object and
    // its ancestors up to the canvas accepts the point.
    bool Raycast(Vector2 screen, const Rect& screenRect) const;

    // The geometry for `rect` (own local units), with shadows and outlines on the object
    // applied. `pixelsPerUnit` is how many screen pixels one local unit covers (for text).
    void BuildMeshes(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const;

protected:
    virtual void PopulateMesh(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const = 0;
};

// Changes a graphic's geometry after it is made (drop shadows, outlines).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UiMesh>& meshes) const = 0;
};

}  // namespace td
