/*
 * Carries a tower's level number and colour from undrawn UI components onto the badge plate,
 * comparing each with the value last carried over so that an unchanged badge costs two comparisons
 * a frame.
 */
#include "models/LevelBadge.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "models/TowerBadges.h"

#include <charconv>

namespace td {

void LevelBadge::Remap(const Remapper& r) {
    r(text);
    r(image);
}

void LevelBadge::LateUpdate() {
    if ((text && text->text != shown_) || (image && image->color != shown_color_)) Apply();
}

void LevelBadge::Apply() {
    if (text && text->text != shown_) {
        shown_ = text->text;
        int number = 0;
        // Text with no leading number leaves `number` at 0, while "12a" gives 12.
        std::from_chars(shown_.data(), shown_.data() + shown_.size(), number);
        TowerBadges::SetBadgeNumber(gameObject(), number);
    }
    if (image && image->color != shown_color_) {
        // Remembered before the renderer lookup, so a badge without a MeshRenderer does not come
        // back here every frame.
        shown_color_ = image->color;
        if (auto* plate = GetComponent<MeshRenderer>()) plate->material()->SetColor("_Color", shown_color_);
    }
}

LevelBadge* LevelBadge::AddTo(GameObject* badge) {
    if (!badge) return nullptr;
    auto* sync = badge->AddComponent<LevelBadge>();
    sync->image = badge->AddComponent<Image>();
    sync->image->raycast_target = false;
    if (Transform* t = badge->transform()->Find("text")) {
        sync->text = t->gameObject()->AddComponent<Text>();
        sync->text->raycast_target = false;
    }
    return sync;
}

}  // namespace td
