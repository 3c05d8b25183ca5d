/*
 * Keeps a bar of buttons above one tower and turns their clicks into actions on it. Show stores
 * the tower and sets is_show; from then on Update moves the bar along with the tower until Hide
 * parks it. The click handlers work on the stored target and check it first, as the tower may be
 * gone by then. Handlers that change the tower or hand it to another screen also hide the bar.
 */
#include "screens/TowerDetailUI.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardComposeManager.h"
#include "interaction/StarRule.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "screens/DetailForm.h"
#include "screens/MessageBoxForm.h"
#include "screens/MessageBoxRock.h"

namespace td {

namespace {
// Gives null for a tower without a core, which makes GetDetailText leave out the extra line.
const char* CoreDetailKey(UpdateCore core) {
    switch (core) {
        case UpdateCore::Ruin: return "RuinCoreDetail";
        case UpdateCore::RangeUp: return "RangeUpCoreDetail";
        case UpdateCore::Flame: return "FlameCoreDetail";
        case UpdateCore::None: break;
    }
    return nullptr;
}
}  // namespace

void TowerDetailUI::Remap(const Remapper& r) {
    r(target);
    r(btn_detail);
    r(btn_stone);
    r(btn_delete);
    r(btn_star);
}

void TowerDetailUI::Start() {
    if (btn_detail) btn_detail->onClick.AddListener([this] { btn_detail_click(); });
    if (btn_stone) btn_stone->onClick.AddListener([this] { btn_stone_click(); });
    if (btn_delete) btn_delete->onClick.AddListener([this] { btn_delete_click(); });
    if (btn_star) btn_star->onClick.AddListener([this] { btn_star_click(); });
}

// Pins both anchors to the parent's lower left corner, so that x and y count from there in canvas
// units. Without a RectTransform the same numbers become a local position.
void TowerDetailUI::PlaceAt(float x, float y) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        transform()->SetLocalPosition(Vector3(x, y, 0));
        return;
    }
    rect->anchor_min = rect->anchor_max = Vector2(0, 0);
    rect->anchored_position = Vector2(x, y);
}

void TowerDetailUI::Update() {
    if (!is_show) return;
    Camera* cam = Camera::main();
    if (!target || !cam) return;
    // The bar sits in canvas units; the camera gives screen pixels.
    Vector3 s = cam->WorldToScreenPoint(target->transform()->position());
    RectTransform* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    // With a scale factor of 2, a tower at screen point (400, 300) puts the bar at (200, 175): the
    // 50 pixels of lift are added before the division.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    PlaceAt(s.x / scale, (s.y + 50) / scale);
}

void TowerDetailUI::Show(ChrP1* tower) {
    target = tower;
    is_show = true;
    // Places the bar at once rather than leaving it at its old spot until the next frame.
    Update();
}

// The object stays active and is only moved 1000 units to the left; clearing is_show keeps Update
// from bringing it back. The target is kept.
void TowerDetailUI::Hide() {
    PlaceAt(-1000, 0);
    is_show = false;
}

std::string TowerDetailUI::GetDetailText() const {
    if (!target) return "";
    std::string text = target->GetDetailContent();
    const char* key = CoreDetailKey(target->update_core_current);
    LocalizationService* lang = LocalizationService::Instance.get();
    if (key && lang) text += "\n" + ReplaceLineBreaks(lang->GetTextByKey(key));
    return text;
}

void TowerDetailUI::btn_detail_click() {
    DetailForm* form = DetailForm::Instance.get();
    if (!target || !form) return;
    form->Show(target.get(), GetDetailText(), target->GetDetailName(), target->detail_card_img, target->level,
               target->star);
}

void TowerDetailUI::btn_stone_click() {
    if (MessageBoxRock* box = MessageBoxRock::Instance.get(); box && target) box->Show(target.get());
    Hide();
}

void TowerDetailUI::btn_delete_click() {
    if (target) target->Death(true, false);
    Hide();
}

// Raising a star passes three gates in order: level 10, a star below the top one, and an enabled
// card of the tier that the next star needs. A failed gate shows its message or the unlock view
// and leaves the bar open.
void TowerDetailUI::btn_star_click() {
    if (!target) return;
    if (target->level != 10) {
        MessageBoxForm::Prompt("level10");
        return;
    }
    if (target->star == Star::Star5) {
        MessageBoxForm::Prompt("levelmax");
        return;
    }
    const NodeDef def = Player::GetMonsterCardDef(target->detail_def, StarRule::TierForNextStar(target->star));
    if (!Player::GetSaveIsEnable(def)) {
        if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->ShowUnlock(def);
        return;
    }
    // Taken before Hide, so the hand-over does not depend on what Hide leaves in `target`.
    ChrP1* tower = target.get();
    Hide();
    if (CardComposeManager* compose = CardComposeManager::Instance.get()) {
        compose->Show();
        compose->SetUpgradeTower(tower);
    }
}

}  // namespace td
