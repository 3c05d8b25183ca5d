/*
 * Switches one merge slot between its locked, empty and filled looks by swapping the sprite,
 * colour and placeholder text. SetTower fills the slot and passes the tower's grade to SetStar,
 * which moves the star icon. LockCard and ResetCard leave the tower, its name and its star
 * untouched.
 */
#include "interaction/MaterialCard.h"

#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace td {

void MaterialCard::Remap(const Remapper& r) {
    r(card_image);
    r(default_text);
    r(ui_star_parent);
    r(tower_name);
    r(tower);
}

void MaterialCard::LockCard() {
    is_lock = true;
    if (card_image) {
        card_image->sprite = lock_img;
        card_image->color = lock_color;
    }
    if (default_text) default_text->SetActive(false);
}

void MaterialCard::ResetCard() {
    is_lock = false;
    if (card_image) {
        card_image->sprite = default_img;
        card_image->color = default_color;
    }
    if (default_text) default_text->SetActive(true);
}

void MaterialCard::SetTower(ChrP1* chr) {
    tower = chr;
    // Null only drops the reference; the picture and name stay until ResetCard or another tower
    // changes them.
    if (!chr) return;
    if (card_image) {
        card_image->sprite = chr->detail_card_img;
        card_image->color = card_color;
    }
    if (tower_name) tower_name->text = chr->GetDetailName();
    if (default_text) default_text->SetActive(false);
    SetStar(chr->star);
}

void MaterialCard::SetStar(Star shown) {
    // The icon shown must agree with the star field, because only the old grade's icon is switched
    // off below. Going from grade 1 to 3 turns child 0 off and child 2 on.
    if (shown == star) return;
    if (ui_star_parent) {
        Transform* icons = ui_star_parent->transform();
        const int old_icon = static_cast<int>(star) - 1, new_icon = static_cast<int>(shown) - 1;
        if (old_icon >= 0 && old_icon < icons->childCount()) icons->GetChild(old_icon)->gameObject()->SetActive(false);
        if (new_icon >= 0 && new_icon < icons->childCount()) icons->GetChild(new_icon)->gameObject()->SetActive(true);
    }
    star = shown;
}

}  // namespace td
