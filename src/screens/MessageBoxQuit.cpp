/*
 * Stops time while the question is up and starts it again on either answer; OK then passes the run
 * on to DayManager for its settlement.
 */
#include "screens/MessageBoxQuit.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "core/DialogRect.h"
#include "waves/DayManager.h"

namespace td {

void MessageBoxQuit::Remap(const Remapper& r) {
    r(btn_ok);
    r(btn_cancel);
    r(btn_cancel2);
}

void MessageBoxQuit::Start() {
    if (btn_ok) btn_ok->onClick.AddListener([this] { btn_ok_click(); });
    for (const Ref<Button>& b : {btn_cancel, btn_cancel2})
        if (b) b->onClick.AddListener([this] { Hide(); });
}

void MessageBoxQuit::Show() {
    Time::SetTimeScale(0);
    SetDialogShown(gameObject(), true);
}

void MessageBoxQuit::Hide() {
    Time::SetTimeScale(1);
    SetDialogShown(gameObject(), false);
}

bool MessageBoxQuit::IsShown() const { return IsDialogShown(gameObject()); }

void MessageBoxQuit::btn_ok_click() {
    // Hide must come first: it sets the time scale to 1, which would undo a pause made by the
    // settlement.
    Hide();
    if (DayManager* days = DayManager::Instance.get()) days->GameSettlementShow();
}

}  // namespace td
