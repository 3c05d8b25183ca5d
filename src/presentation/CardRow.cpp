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

// Counted first, then placed: a row laid out every frame keeps no list of its cards. The
// cards of a row of ordinary length are noted on the way, so the placing does not look again.
void CardRow::LateUpdate() {
    constexpr size_t kNoted = 32;
    RectTransform* noted[kNoted];
    size_t cards = 0;
    for (Transform* child : transform()->children())
        if (RectTransform* rect = CardOf(child)) {
            if (cards < kNoted) noted[cards] = rect;
            ++cards;
        }
    const float step = card_width + spacing;
    float x = -0.5f * step * static_cast<float>(cards) + 0.5f * step;
    auto place = [&](RectTransform* rect) {
        rect->anchor_min = rect->anchor_max = Vector2(0.5f, 0.5f);
        rect->anchored_position = Vector2(x, 0);
        x += step;
    };
    if (cards <= kNoted) {
        for (size_t i = 0; i < cards; ++i) place(noted[i]);
        return;
    }
    for (Transform* child : transform()->children())
        if (RectTransform* rect = CardOf(child)) place(rect);
}

}  // namespace td
