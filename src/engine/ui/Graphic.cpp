// UI graphic base. See Graphic.h.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

#include <iterator>
#include <span>

namespace td {

// Gives UI graphics their shared hit test and mesh building. A hit must pass the graphic's own
// state and rectangle, then the filters up to its root canvas. Meshes come from PopulateMesh and
// pass through the object's modifiers before joining the caller's list.
RectTransform* Graphic::rectTransform() const { return FastGet<RectTransform>(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::Raycast(Vector2 screen, const Rect& screenRect) const {
    if (!raycast_target || !isActiveAndEnabled() || !screenRect.Contains(screen)) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        for (const auto& c : g->components()) {
            auto* filter = FastCast<ICanvasRaycastFilter>(c.get());
            if (filter && c->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screen)) return false;
        }
        // Checked after the canvas's own components, so its filters count but those of objects
        // above it do not.
        if (const Canvas* cv = FastGet<Canvas>(g); cv && cv->isRootCanvas()) break;
    }
    return true;
}

void Graphic::BuildMeshes(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const {
    // `out` may already hold other meshes; only those from this index on are touched.
    size_t first = out.size();
    PopulateMesh(rect, pixelsPerUnit, out);
    for (UiMesh& m : std::span(out).subspan(first))
        if (!m.material) m.material = override_material;
    // Modifiers get a separate list, so they can add or remove meshes without disturbing earlier
    // ones.
    std::vector<UiMesh> own(std::make_move_iterator(out.begin() + long(first)), std::make_move_iterator(out.end()));
    out.resize(first);
    // Modifiers run in component order, each on the previous one's result.
    for (const auto& c : gameObject()->components())
        if (auto* mod = FastCast<IMeshModifier>(c.get()); mod && c->enabled()) mod->ModifyMesh(own);
    for (UiMesh& m : own) out.push_back(std::move(m));
}

}  // namespace td
