/*
 * Holds one tower while the player decides whether it becomes a rock. Show stores the tower and
 * stops time, and both answers restart time through Hide. OK then checks the tower again, since it
 * may have gone in the meantime, before replacing it.
 */
#include "screens/MessageBoxRock.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "core/DialogRect.h"

namespace td {

void MessageBoxRock::Remap(const Remapper& r) {
    r(btn_ok);
    r(btn_cancel);
    r(btn_cancel2);
    r(chr);
}

void MessageBoxRock::Start() {
    if (btn_ok) btn_ok->onClick.AddListener([this] { btn_ok_click(); });
    for (const Ref<Button>& b : {btn_cancel, btn_cancel2})
        if (b) b->onClick.AddListener([this] { Hide(); });
}

void MessageBoxRock::Show(ChrP1* tower) {
    chr = tower;
    Time::SetTimeScale(0);
    SetDialogShown(gameObject(), true);
}

void MessageBoxRock::Hide() {
    Time::SetTimeScale(1);
    SetDialogShown(gameObject(), false);
}

bool MessageBoxRock::IsShown() const { return IsDialogShown(gameObject()); }

void MessageBoxRock::btn_ok_click() {
    Hide();
    // A tower that was removed while the box was up (its wreck ran out) has nothing to convert.
    if (!chr || chr->is_death) return;
    // The cell is read before Death, so the rock's place does not depend on what Death leaves of
    // the tower. The tower goes first because the rock takes the same cell.
    AStarNode rock(NodeDef::RockTower, chr->point.x, chr->point.y);
    chr->Death(false, true);
    if (Player* player = Player::Instance.get()) player->AddItemP1(rock, 1, Star::Star1);
}

}  // namespace td
