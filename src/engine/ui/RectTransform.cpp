// UI rectangle layout. See RectTransform.h.
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"

namespace td {

// Shrinking the size by the change and moving the pivot by its remaining share leaves offsetMax as
// it was. With size 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size
// 80 and position 10, so the maximum stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    size_delta -= change;
    anchored_position += change * (Vector2(1) - pivot);
}

// The mirror case: size grows by the change, and the pivot moves by its own fraction of it.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    size_delta += change;
    anchored_position += change * pivot;
}

void RectTransform::Stretch() {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    anchored_position = {0, 0};
    size_delta = {0, 0};
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 anchoredPosition) {
    // Equal anchors span nothing of the parent, so size_delta becomes the actual size. The pivot
    // is kept, and anchoredPosition places that point.
    anchor_min = anchor_max = anchor;
    size_delta = size;
    anchored_position = anchoredPosition;
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject* obj) {
    Layout l;
    // Without the component the Layout defaults apply, which stretch; a new RectTransform instead
    // starts as a centred 100 by 100.
    if (const auto* rt = FastGet<RectTransform>(obj))
        l = {rt->anchor_min, rt->anchor_max, rt->pivot, rt->anchored_position, rt->size_delta};
    return l;
}

void RectTransform::Place(const GameObject* obj, const Rect& parentRect, Affine2D& toParent, Rect& ownRect) {
    Layout l = LayoutOf(obj);
    Vector2 parentMin{parentRect.x, parentRect.y}, parentSize{parentRect.width, parentRect.height};
    // Anchors 0..1 in a 400 wide parent with a size_delta of -20 give a width of 380. Local scale
    // is not included here; it travels in toParent.
    Vector2 size = parentSize * (l.anchor_max - l.anchor_min) + l.size_delta;
    Vector2 anchorRef = parentMin + parentSize * glm::mix(l.anchor_min, l.anchor_max, l.pivot);
    const Transform* t = obj->transform();
    Vector3 lp = t->localPosition(), ls = t->localScale();
    toParent = {Vector2(ls.x, ls.y), anchorRef + l.anchored_position + Vector2(lp.x, lp.y)};
    // The pivot is the origin of the object's own units, which is why the scale in toParent acts
    // about it.
    ownRect = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Rect r;
    LocalToCanvas(&r);
    return r;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = nullptr;
    LocalToCanvas(nullptr, &c);
    return c;
}

Affine2D RectTransform::LocalToCanvas(Rect* localRect, Canvas** canvas) const {
    // Walk up to the root canvas, then lay out back down.
    std::vector<const GameObject*> chain;
    Canvas* root = nullptr;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        // Only a root canvas ends the walk; a nested one joins the chain and is laid out like any
        // other object.
        if (Canvas* c = FastGet<Canvas>(g); c && c->isRootCanvas()) {
            root = c;
            break;
        }
        chain.push_back(g);
    }
    Affine2D toCanvas;
    Rect r;
    if (root) {
        toCanvas = root->PivotToCanvas();
        r = root->LocalRect();
    } else {
        // Not under a canvas: lay out against a zero rectangle at the top object's origin.
        r = {};
    }
    // The chain was gathered from this object upwards, so it is read backwards: each object needs
    // its parent's finished rectangle in r.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Affine2D step;
        Rect own;
        // With no canvas the topmost object has nothing to be placed against, so only its size and
        // pivot count, not its anchors or position.
        if (!root && it == chain.rbegin()) {
            Layout l = LayoutOf(*it);
            Vector2 size = l.size_delta;
            own = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
        } else {
            Place(*it, r, step, own);
        }
        // The new step goes on the right because a local point must pass through it before the
        // transforms of its ancestors.
        toCanvas = toCanvas * step;
        r = own;
    }
    if (localRect) *localRect = r;
    if (canvas) *canvas = root;
    return toCanvas;
}

Rect RectTransform::GetCanvasRect() const {
    Rect r;
    Affine2D m = LocalToCanvas(&r);
    return m.Apply(r);
}

Rect RectTransform::GetScreenRect() const {
    Rect r;
    Canvas* c = nullptr;
    Affine2D m = LocalToCanvas(&r, &c);
    if (c) m = c->CanvasToScreen() * m;
    return m.Apply(r);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r;
    Canvas* c = nullptr;
    Affine2D m = LocalToCanvas(&r, &c);
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = m.Apply(local[i]);
        corners[i] = c ? c->CanvasToWorld(p) : Vector3(p, 0);
    }
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screen) const {
    Canvas* c = nullptr;
    Affine2D m = LocalToCanvas(nullptr, &c);
    if (c) m = c->CanvasToScreen() * m;
    // Inverts the same local-to-screen mapping GetScreenRect uses, or local-to-canvas when there
    // is no canvas.
    return m.Inverse(screen);
}

}  // namespace td
