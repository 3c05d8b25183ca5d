#include "interaction/CardBase.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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
    animator = GetComponentInChildren<Animator>();
}

void CardBase::SetCount(int num) {
    card_count = num;
    if (GameState* gs = GameState::Instance.get()) gs->cards[tower_def] = num;
    if (txt_card_count) txt_card_count->text = "x " + std::to_string(num);
}

void CardBase::AddCount() {
    SetCount(card_count + 1);
    if (animator) animator->SetTrigger("add_count");
}

void CardBase::DiffCount() { SetCount(card_count - 1); }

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
