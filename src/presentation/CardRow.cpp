#include "presentation/CardRow.h"

#include "engine/GameObject.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"

namespace td {

namespace {
RectTransform* CardOf(Transform* child) {
    GameObject* o = child->gameObject();
    return o->activeSelf() && !o->IsDestroying() ? FastGet<RectTransform>(o) : nullptr;
}
}  // namespace

// Counted first, then placed: a row laid out every frame keeps no list of its cards.
void CardRow::LateUpdate() {
    size_t cards = 0;
    for (Transform* child : transform()->children())
        if (CardOf(child)) ++cards;
    const float step = card_width + spacing;
    float x = -0.5f * step * static_cast<float>(cards) + 0.5f * step;
    for (Transform* child : transform()->children()) {
        RectTransform* rect = CardOf(child);
        if (!rect) continue;
        rect->anchor_min = rect->anchor_max = Vector2(0.5f, 0.5f);
        rect->anchored_position = Vector2(x, 0);
        x += step;
    }
}

}  // namespace td
