// Pointer state and colour tints of widgets. See Selectable.h.
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace td {

Graphic* Selectable::targetGraphic() const { return target_graphic ? target_graphic.get() : GetComponent<Graphic>(); }

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // Both flags are dropped so that a widget disabled in mid-press does not come back looking
    // pressed or hovered.
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    // Recorded even when interactable is false; ApplyTint tests that first, so the disabled look
    // still wins.
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Unlike presses, hover is not limited to primary pointers.
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() const {
    Graphic* g = targetGraphic();
    // With Transition::None the graphic keeps whatever tint it last had. LateUpdate also comes
    // here, so direct changes to interactable or colors show without a pointer event.
    if (!g || transition != Transition::ColorTint) return;
    if (!interactable)
        g->tint = colors.disabled_color;
    else if (pressed_)
        g->tint = colors.pressed_color;
    else if (hovered_)
        g->tint = colors.highlighted_color;
    else
        g->tint = colors.normal_color;
}

}  // namespace td
