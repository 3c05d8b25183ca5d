/*
 * Shows or hides a button whenever the game clock reports a change, and passes its click to the
 * day manager's settlement.
 */
#include "screens/BtnSettlement.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "waves/DayManager.h"
#include "waves/TimeManager.h"

namespace td {

void BtnSettlement::Remap(const Remapper& r) { r(btn); }

void BtnSettlement::Start() {
    btn = GetComponent<Button>();
    if (btn) btn->onClick.AddListener([this] { btn_click(); });
    Hide();
    if (TimeManager* clock = TimeManager::Instance.get()) clock->OnChangeTime.AddListener([this] { TimeChange(); });
}

// All three conditions must hold: day 20 at hour 1 shows the button when finish_round is 999, and
// the next change to hour 2 hides it again.
void BtnSettlement::TimeChange() {
    MTime t = TimeManager::Instance->GetTime();
    if (t.hour == 1 && t.day % 10 == 0 && GameState::Instance->finish_round == 999)
        Show();
    else
        Hide();
}

void BtnSettlement::Show() { transform()->SetLocalPosition(Vector3(0, -38, 0)); }

void BtnSettlement::Hide() { transform()->SetLocalPosition(Vector3(0, 100, 0)); }

void BtnSettlement::btn_click() {
    if (DayManager* days = DayManager::Instance.get()) days->GameSettlementShow();
}

}  // namespace td
