// The UI of a world as a flat list in drawing order, shared by the renderer and the pointer
// hit test so both agree on what lies on top.
//
// Order: root canvases by sort order (ties: creation order), each walked depth first with a
// parent before its children and siblings in order; a nested canvas with override_sorting
// moves its subtree to its own sort order. Inactive objects, disabled graphics and disabled
// canvases (with everything under them) are left out.
#pragma once

#include "engine/Math.h"
#include "engine/ui/Affine2D.h"

#include <vector>

namespace td {

class Canvas;
class Graphic;
class World;

struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    Affine2D to_canvas;        // graphic local units (pivot origin) to canvas units
    Rect rect;                 // the graphic's rectangle in its local units
    int sort_order = 0;

    Rect CanvasRect() const { return to_canvas.Apply(rect); }
    // Screen pixels, for screen-space canvases.
    Rect ScreenRect() const;
    // Screen pixels per local unit (for text sharpness).
    float PixelsPerUnit() const;
};

class UiTree {
public:
    static std::vector<UiElement> Collect(const World& world);
    // The same, for the screen-space overlay canvases only (what a tap on the screen can hit).
    static std::vector<UiElement> CollectOverlay(const World& world);
};

}  // namespace td
