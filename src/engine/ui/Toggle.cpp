// Check box state. See Toggle.h.
#include "engine/ui/Toggle.h"

#include "engine/ui/ClickLog.h"

namespace td {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (graphic) graphic->SetEnabled(is_on_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// The graphic is updated even when the value stays the same, which brings a mismatched check mark
// back in line. Listeners run last and on real changes only, so they already see the new state.
void Toggle::Set(bool on, bool notify) {
    bool changed = on != is_on_;
    is_on_ = on;
    if (graphic) graphic->SetEnabled(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!IsPrimary(e) || !CanOperate()) return;
    ClickLog::Note(ClickLog::Kind::Toggle, gameObject(), &e);
    SetIsOn(!is_on_);
}

}  // namespace td
