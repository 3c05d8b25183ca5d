// UI canvas geometry. See Canvas.h.
#include "engine/ui/Canvas.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace td {

// Works out a canvas's scale, size and coordinate mappings afresh on each call from its parent
// chain, the screen and components on its object. Scale feeds the screen-space size, and size with
// pivot feeds the rectangle and the mappings.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (FastGet<Canvas>(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // No early exit: the last match on the way up is the topmost canvas.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = FastGet<Canvas>(t->gameObject())) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    // A nested canvas takes the root's scale, so its own render_mode and scaler are not consulted.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (render_mode == RenderMode::WorldSpace) return 1.0f;
    if (const auto* scaler = FastGet<CanvasScaler>(gameObject()); scaler && scaler->enabled())
        return scaler->ScaleFactor(Screen::width(), Screen::height());
    return 1.0f;
}

Vector2 Canvas::size() const {
    if (render_mode == RenderMode::WorldSpace) {
        const auto* rt = FastGet<RectTransform>(gameObject());
        return rt ? rt->size_delta : Vector2(100, 100);
    }
    float s = scaleFactor();
    if (s <= 0) s = 1;
    return Vector2(float(Screen::width()), float(Screen::height())) / s;
}

Vector2 Canvas::pivot() const {
    const auto* rt = FastGet<RectTransform>(gameObject());
    return rt ? rt->pivot : Vector2(0.5f, 0.5f);
}

Rect Canvas::LocalRect() const {
    Vector2 s = size(), p = pivot();
    // Size 200 x 100 with pivot (0.5, 0.5) starts at (-100, -50), putting local (0, 0) on the
    // pivot.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Affine2D Canvas::PivotToCanvas() const { return {Vector2(1), size() * pivot()}; }

Affine2D Canvas::CanvasToScreen() const {
    if (render_mode == RenderMode::WorldSpace) return {};
    return {Vector2(scaleFactor()), Vector2(0)};
}

Matrix4 Canvas::CanvasToWorldMatrix() const {
    // The Transform places the pivot, so lower-left coordinates are shifted first: at 100 x 100
    // with a centred pivot, (0, 0) becomes (-50, -50).
    Vector2 origin = -size() * pivot();
    return transform()->localToWorldMatrix() * glm::translate(Matrix4(1), Vector3(origin, 0));
}

Vector3 Canvas::CanvasToWorld(Vector2 p) const {
    if (render_mode == RenderMode::WorldSpace) return Vector3(CanvasToWorldMatrix() * Vector4(p, 0, 1));
    return Vector3(CanvasToScreen().Apply(p), 0);
}

int Canvas::effectiveSortOrder() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        const Canvas* c = FastGet<Canvas>(t->gameObject());
        // The nearest overriding canvas wins, starting with this one; the root ends the search
        // whatever its flag.
        if (c && (c->override_sorting || c->isRootCanvas())) return c->sort_order;
    }
    return sort_order;
}

}  // namespace td
