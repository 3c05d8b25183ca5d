#include "interaction/CardBase.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/TowerPreview.h"
#include "screens/MessageBoxForm.h"
#include "screens/UnlockForm.h"

namespace td {

void CardBase::Remap(const Remapper& r) {
    r(txt_unlock_gem);
    r(txt_card_count);
    r(image_color);
    r(main_image);
    r(panel_unlock);
    r(animator);
}

void CardBase::Awake() {
    if (!main_image) main_image = GetComponent<Image>();
    GameState* gs = GameState::Instance.get();
    if (!gs) return;
    auto it = gs->cards.find(tower_def);
    SetCount(it != gs->cards.end() ? it->second : 0);
    unlock_gem = GameState::GetTowerUnlockGem(tower_def);
    if (txt_unlock_gem) txt_unlock_gem->text = std::to_string(unlock_gem);
    if (!animator) animator = GetComponentInChildren<Animator>(true);
}

void CardBase::Start() { WireButton(); }

void CardBase::WireButton() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_card_click(); });
}

void CardBase::btn_card_click() {
    if (!active) {
        ShowUnlock();
        return;
    }
    GameState* gs = GameState::Instance.get();
    Player* player = Player::Instance.get();
    if (!gs || !player) return;
    if (gs->click_floor_bhv == ClickFloorBehavior::AddItem && gs->select_card == gameObject()) {
        player->CancelSelectCard();
        return;
    }
    player->ResetClickFloor();
    gs->click_floor_bhv = ClickFloorBehavior::AddItem;
    gs->select_card = gameObject();
    Select();
    player->HighLightEmptyCubeAndTowerCube();
}

void CardBase::SetCount(int num) {
    card_count = num;
    if (GameState* gs = GameState::Instance.get()) gs->cards[tower_def] = num;
    if (txt_card_count)
        txt_card_count->text = "x " + std::to_string(num);
    else
        Log::Line("card " + NodeDefName(tower_def) + " has no count label");
}

void CardBase::AddCount() {
    SetCount(card_count + 1);
    if (animator) animator->SetTrigger("add_count");
}

void CardBase::DiffCount() { SetCount(card_count - 1); }

void CardBase::ShowUnlock() {
    const TowerPreview preview = TowerPreview::Of(tower_def);
    if (preview.rarity != TowerRarity::Level1) {
        const auto below = static_cast<TowerRarity>(static_cast<int>(preview.rarity) - 1);
        if (!Player::GetSaveIsEnable(Player::GetMonsterCardDef(tower_def, below))) {
            MessageBoxForm::Prompt("unlock_level_warn");
            return;
        }
    }
    if (UnlockForm* form = UnlockForm::Instance.get())
        form->Show(this, preview.content, preview.name, preview.picture, preview.rarity, unlock_gem);
}

void CardBase::SetActive(bool on) {
    active = on;
    for (const Ref<Image>& img : {image_color, main_image})
        if (img) img->override_material = on ? nullptr : material;
    if (panel_unlock) panel_unlock->SetActive(!on);
}

void CardBase::Select() { transform()->SetLocalScale(Vector3(1.05f)); }

void CardBase::UnSelect() { transform()->SetLocalScale(Vector3(1)); }

void CardBase::Unlock() {
    SetActive(true);
    Player::UnlockSaveJson(tower_def);
}

void CardBase::Delete() { World::Current().Destroy(gameObject()); }

}  // namespace td
