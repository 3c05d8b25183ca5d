// Button clicks. See Button.h.
#include "engine/ui/Button.h"

#include "engine/ui/ClickLog.h"

namespace td {

// Taps and direct calls both go through Press, which logs the click before any listener runs.
void Button::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e)) Press();
}

void Button::Press() {
    if (!CanOperate()) return;
    ClickLog::Note(ClickLog::Kind::Button, gameObject(), nullptr);
    onClick.Invoke();
}

}  // namespace td
