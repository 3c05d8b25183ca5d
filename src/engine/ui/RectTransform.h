// Screen rectangles of the UI, laid out against their parent's rectangle.
//
// Each corner of the rectangle is tied to a point of the parent's rectangle (the anchors, in
// fractions of the parent's size) plus an offset in canvas units:
//
//   lower-left  = parent point at anchor_min + offsetMin()
//   upper-right = parent point at anchor_max + offsetMax()
//
// Stored, as in most UI toolkits, as anchored_position (where the pivot sits relative to the
// anchors) and size_delta (the size beyond the anchors' span); offsetMin/offsetMax are derived.
// A full-stretch panel (anchors 0..1) with both offsets (0, 0) covers its parent; with both at
// (-1136, 0) it sits one reference screen-width to the left.
//
// The object's Transform still counts: its local position moves the rectangle on top of the
// anchoring (floating labels set it every frame) and its local scale scales about the pivot.
// Rotation is ignored: UI rectangles stay upright.
//
// An object under a canvas without a RectTransform lays out as a full-stretch rectangle.
//
//   auto* rt = panel->AddComponent<RectTransform>();
//   rt->Stretch();                              // anchors 0..1, offsets 0
//   rt->SetOffsets({-1136, 0}, {-1136, 0});     // off screen
//   Rect r = rt->GetScreenRect();                // pixels, bottom-left origin
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"

namespace td {

class Canvas;
class GameObject;

class RectTransform : public Component {
    COMPONENT(RectTransform)
public:
    Vector2 anchor_min{0.5f, 0.5f};
    Vector2 anchor_max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchored_position{0, 0};
    Vector2 size_delta{100, 100};

    // The layout of an object without a RectTransform: full stretch, centred pivot.
    struct Layout {
        Vector2 anchor_min{0, 0}, anchor_max{1, 1}, pivot{0.5f, 0.5f}, anchored_position{0, 0}, size_delta{0, 0};
    };

    Vector2 offsetMin() const { return anchored_position - size_delta * pivot; }
    Vector2 offsetMax() const { return anchored_position + size_delta * (Vector2(1) - pivot); }
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetOffsets(Vector2 min, Vector2 max) {
        SetOffsetMin(min);
        SetOffsetMax(max);
    }
    // Anchors 0..1 and both offsets 0: covers the parent.
    void Stretch();
    // Fixed size anchored at one point of the parent (anchors both at `anchor`).
    void SetAnchor(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {0, 0});

    // Own rectangle in own local units, relative to the pivot (x, y: lower-left corner).
    Rect rect() const;
    // In the root canvas's units, origin at the canvas's lower-left corner, scales applied.
    Rect GetCanvasRect() const;
    // In screen pixels (bottom-left origin) for a screen-space canvas; the canvas rect times the
    // scale factor. Without a canvas, the canvas rect itself.
    Rect GetScreenRect() const;
    // Lower-left, upper-left, upper-right, lower-right in world space: screen pixels (z 0) for
    // a screen-space canvas, the canvas's world plane for a world-space one.
    void GetWorldCorners(Vector3 corners[4]) const;
    bool ContainsScreenPoint(Vector2 screen) const { return GetScreenRect().Contains(screen); }
    // A screen point in this rectangle's local units (pivot origin).
    Vector2 ScreenPointToLocal(Vector2 screen) const;

    // The root canvas this rectangle is laid out in (null when it is under none).
    Canvas* rootCanvas() const;
    // Local units (pivot origin) to canvas units; the rectangle and the canvas out.
    Affine2D LocalToCanvas(Rect* localRect = nullptr, Canvas** canvas = nullptr) const;

    // Layout of `obj` against a parent rectangle (parent local units, pivot origin): fills the
    // placement of obj's local units in the parent's and obj's own rectangle.
    static void Place(const GameObject* obj, const Rect& parentRect, Affine2D& toParent, Rect& ownRect);
    static Layout LayoutOf(const GameObject* obj);
};

}  // namespace td
