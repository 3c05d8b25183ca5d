// Button clicks. See Button.h.
#include "engine/ui/Button.h"

namespace td {

void Button::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e)) Press();
}

void Button::Press() {
    if (CanOperate()) onClick.Invoke();
}

}  // namespace td
