// The root of a UI tree: everything under a Canvas object is laid out in its units and drawn
// by it, in hierarchy order (later siblings and children over earlier ones).
//
// Screen-space overlay canvases cover the screen: their size in canvas units is the screen size
// divided by scaleFactor() (set by a CanvasScaler on the same object, else 1), and they draw
// over the 3D scene in sort_order, lowest first. World-space canvases are rectangles in the
// world (the size of their RectTransform, placed by their Transform), drawn through the main
// camera; they are for display (bars over monsters) and take no pointer events.
//
// A Canvas under another canvas is laid out as a normal child; with override_sorting its
// subtree draws and hit-tests at its own sort_order.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"

namespace td {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    COMPONENT(Canvas)
public:
    RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
    int sort_order = 0;
    bool override_sorting = false;

    // Has no Canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (screen space); 1 for world space.
    float scaleFactor() const;
    // Size in canvas units.
    Vector2 size() const;
    Vector2 pivot() const;
    // The canvas rectangle in its own local units (pivot origin).
    Rect LocalRect() const;
    // Local units (pivot origin) to canvas units (lower-left origin).
    Affine2D PivotToCanvas() const;
    // Canvas units to screen pixels: the scale factor for screen space, identity for world.
    Affine2D CanvasToScreen() const;
    // A canvas point in world space: screen pixels (z 0) for screen space, the canvas plane
    // through its Transform for world space.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;
    // Canvas units (lower-left origin) to world, for drawing world-space canvases.
    Matrix4 CanvasToWorldMatrix() const;
    // The sort order that this canvas's subtree uses.
    int effectiveSortOrder() const;
};

}  // namespace td
