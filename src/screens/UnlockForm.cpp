/*
 * Fills and shows the dialog that offers a locked card, then takes the gems and unlocks it. Start
 * wires the buttons and the language callback, Show stores the offer and writes it into the
 * widgets, and btn_unlock_click acts on that stored offer.
 */
#include "screens/UnlockForm.h"

#include "board/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CardBase.h"
#include "interaction/CoinManager.h"
#include "core/DialogRect.h"
#include "screens/MessageBoxForm.h"

namespace td {

void UnlockForm::Remap(const Remapper& r) {
    r(btn_close);
    r(txt_detail);
    r(txt_name);
    for (Ref<GameObject>* s : {&star1, &star2, &star3, &star4, &star5}) r(*s);
    r(img_card);
    r(btn_unlock);
    r(txt_number);
    r(card);
}

void UnlockForm::Start() {
    // Taken before any offer replaces the sprite. Show falls back to it when a card has no
    // picture, so Start has to run before the first Show.
    if (img_card) own_picture_ = img_card->sprite;
    if (btn_close) btn_close->onClick.AddListener([this] { Hide(); });
    if (btn_unlock) btn_unlock->onClick.AddListener([this] { btn_unlock_click(); });
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void UnlockForm::OnDestroy() {
    language_.Unsubscribe();
    Singleton<UnlockForm>::OnDestroy();
}

void UnlockForm::Show(CardBase* offered, const std::string& detail_text, const std::string& detail_name,
                      const TexturePtr& detail_card_img, TowerRarity star, int gem) {
    card = offered;
    // Kept beside the card reference so that a paid unlock can still be saved by kind when the
    // reference is empty by then.
    card_def_ = offered ? offered->tower_def : NodeDef::Empty;
    if (txt_detail) txt_detail->text = detail_text;
    if (txt_name) txt_name->text = detail_name;
    ChangeStarUI(star);
    if (img_card) img_card->sprite = detail_card_img ? detail_card_img : own_picture_;
    unlock_gem = gem;
    if (txt_number) txt_number->text = std::to_string(gem);
    SetDialogShown(gameObject(), true);
}

void UnlockForm::Hide() { SetDialogShown(gameObject(), false); }

bool UnlockForm::IsShown() const { return IsDialogShown(gameObject()); }

// Tiers 1 to 3 light star1, star3 or star5, so tier 2 turns star3 on and the other two off. A
// value outside that range leaves the marks unchanged.
void UnlockForm::ChangeStarUI(TowerRarity star) {
    const int shown = static_cast<int>(star);
    if (shown < 1 || shown > 3) return;
    const Ref<GameObject>* marks[] = {&star1, &star3, &star5};
    for (int i = 0; i < 3; ++i)
        if (*marks[i]) (*marks[i])->SetActive(i + 1 == shown);
}

void UnlockForm::OnChangeLocalization() { LanguageSubscription::ApplyFont({txt_name, txt_detail, txt_number}); }

void UnlockForm::btn_unlock_click() {
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet || wallet->GetGem() < unlock_gem) {
        MessageBoxForm::Prompt("LackGem");
        return;
    }
    wallet->DiffGem(unlock_gem);
    if (card)
        card->Unlock();
    else if (card_def_ != NodeDef::Empty)
        Player::UnlockSaveJson(card_def_);
    Hide();
}

}  // namespace td
