#include "presentation/CardRow.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace td {

void CardRow::LateUpdate() {
    std::vector<RectTransform*> cards;
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->IsDestroying())
            if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) cards.push_back(rect);
    const float step = card_width + spacing;
    float x = -0.5f * step * static_cast<float>(cards.size()) + 0.5f * step;
    for (RectTransform* rect : cards) {
        rect->anchor_min = rect->anchor_max = Vector2(0.5f, 0.5f);
        rect->anchored_position = Vector2(x, 0);
        x += step;
    }
}

}  // namespace td
