// Walks the canvases into drawing order. See UiTree.h.
#include "engine/ui/UiTree.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Appends the object's own graphics, then its children's, so parents are drawn first. sortOrder is
// passed by value: an override reaches the subtree but not the siblings.
void Visit(const GameObject* obj, Canvas* root, const Affine2D& toCanvas, const Rect& rect, int sortOrder,
           std::vector<UiElement>& out) {
    // One pass over the components: they are few, and casts are the cost here.
    size_t firstGraphic = out.size();
    for (const auto& c : obj->components()) {
        Component* comp = c.get();
        if (auto* g = FastCast<Graphic>(comp)) {
            if (g->enabled()) out.push_back({g, root, toCanvas, rect, sortOrder});
        } else if (auto* nested = FastCast<Canvas>(comp); nested && nested != root) {
            if (!nested->enabled()) {
                // Drops the graphics this object has already added; returning here skips its
                // children too.
                out.resize(firstGraphic);
                return;
            }
            if (nested->override_sorting) sortOrder = nested->sort_order;
        }
    }
    // The overriding canvas may come after a graphic in the component list, so the final order is
    // written once all components have been seen.
    for (size_t i = firstGraphic; i < out.size(); ++i) out[i].sort_order = sortOrder;
    for (const Transform* child : obj->transform()->children()) {
        const GameObject* co = child->gameObject();
        if (!co->activeSelf() || co->IsDestroying()) continue;
        Affine2D step;
        Rect own;
        RectTransform::Place(co, rect, step, own);
        Visit(co, root, toCanvas * step, own, sortOrder, out);
    }
}

}  // namespace

Rect UiElement::ScreenRect() const { return (canvas->CanvasToScreen() * to_canvas).Apply(rect); }

float UiElement::PixelsPerUnit() const {
    Affine2D m = canvas->CanvasToScreen() * to_canvas;
    // The geometric mean of the two scales: 2 by 8 gives 4.
    return std::sqrt(std::fabs(m.scale.x * m.scale.y));
}

namespace {

std::vector<UiElement> CollectRoots(const World& world, bool overlayOnly) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas() && (!overlayOnly || c->render_mode == RenderMode::ScreenSpaceOverlay))
            roots.push_back(c);
    // Stable, so roots with equal order keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    std::vector<UiElement> out;
    for (Canvas* root : roots) Visit(root->gameObject(), root, root->PivotToCanvas(), root->LocalRect(), root->sort_order, out);
    // Moves overriding subtrees to their place among all canvases. Stability matters here:
    // elements of equal order must keep their tree order, or children could fall behind their
    // parents.
    std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) { return a.sort_order < b.sort_order; });
    return out;
}

}  // namespace

std::vector<UiElement> UiTree::Collect(const World& world) { return CollectRoots(world, false); }

std::vector<UiElement> UiTree::CollectOverlay(const World& world) { return CollectRoots(world, true); }

}  // namespace td
