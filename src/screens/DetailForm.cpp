/*
 * Fills and shows a panel about one tower. Show stores the tower and writes the fixed texts, the
 * star and the picture; Update then rewrites only the figures from the stored tower while the
 * panel is up.
 */
#include "screens/DetailForm.h"

#include "characters/towers/ChrP1.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/DialogRect.h"
#include "screens/TowerFigures.h"

namespace td {

void DetailForm::Remap(const Remapper& r) {
    r(btn_close);
    r(txt_detail);
    r(txt_name);
    for (Ref<GameObject>* s : {&star1, &star2, &star3, &star4, &star5}) r(*s);
    r(img_card);
    r(txt_figures);
    r(target_);
}

void DetailForm::Start() {
    // Taken before a Show replaces the sprite, so that a tower without a card picture gets this
    // one and not the previous tower's.
    if (img_card) own_picture_ = img_card->sprite;
    if (btn_close) btn_close->onClick.AddListener([this] { Hide(); });
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void DetailForm::OnDestroy() {
    // The subscribed callback holds this object's pointer, so it is dropped before the object
    // goes.
    language_.Unsubscribe();
    Singleton<DetailForm>::OnDestroy();
}

// The figures move while the panel is up: a kill, a level, a crystal built beside the tower.
void DetailForm::Update() {
    if (!txt_figures || !IsShown()) return;
    // Without a tower the figures are blanked while the panel stays open.
    txt_figures->text = target_ ? TowerFigures::Text(*target_) : "";
}

void DetailForm::Show(ChrP1* target, const std::string& detail_text, const std::string& detail_name,
                      const TexturePtr& detail_card_img, int level, Star star) {
    target_ = target;
    if (txt_detail) txt_detail->text = detail_text;
    if (txt_figures) txt_figures->text = target ? TowerFigures::Text(*target) : "";
    if (txt_name) txt_name->text = detail_name + " lv" + std::to_string(level);
    ChangeStarUI(star);
    if (img_card) img_card->sprite = detail_card_img ? detail_card_img : own_picture_;
    SetDialogShown(gameObject(), true);
}

void DetailForm::Hide() { SetDialogShown(gameObject(), false); }

bool DetailForm::IsShown() const { return IsDialogShown(gameObject()); }

void DetailForm::ChangeStarUI(Star star) {
    const int n = static_cast<int>(star);
    // A grade outside 1 to 5 leaves the stars as they were; grade 3 lights star3 alone.
    if (n < 1 || n > 5) return;
    const Ref<GameObject>* stars[] = {&star1, &star2, &star3, &star4, &star5};
    for (int i = 0; i < 5; ++i)
        if (*stars[i]) (*stars[i])->SetActive(i + 1 == n);
}

void DetailForm::OnChangeLocalization() { LanguageSubscription::ApplyFont({txt_name, txt_detail, txt_figures}); }

}  // namespace td
