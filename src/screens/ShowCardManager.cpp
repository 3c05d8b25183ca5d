/*
 * Reveals a gained card: Show counts it into the card bar, looks up its name, picture and tier in
 * one preview, fills the panel and fires the animation. Start has to run before the first Show,
 * because it saves the picture that stands in for kinds without one. The language subscription
 * lasts from Start to OnDestroy.
 */
#include "screens/ShowCardManager.h"

#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/TowerPreview.h"

namespace td {

namespace {
// A rarity numbered 1 gives 0 and 3 gives 4; 0 would give -2, which the range test in SetStar
// turns into no mark.
int MarkIndex(TowerRarity r) { return 2 * (static_cast<int>(r) - 1); }
}  // namespace

void ShowCardManager::Remap(const Remapper& r) {
    r(txt_name);
    r(img_card);
    r(stars);
    r(animator);
}

void ShowCardManager::Start() {
    if (img_card) own_picture_ = img_card->sprite;
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void ShowCardManager::OnDestroy() {
    language_.Unsubscribe();
    Singleton<ShowCardManager>::OnDestroy();
}

void ShowCardManager::Show(NodeDef def) {
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->AddCount(def);
    const TowerPreview preview = TowerPreview::Of(def);
    if (txt_name) txt_name->text = preview.name;
    if (img_card) img_card->sprite = preview.picture ? preview.picture : own_picture_;
    SetStar(preview.rarity);
    last_shown_ = def;
    if (animator) animator->SetTrigger("show");
}

// Touches the marks only when the tier changes, so the mark of the initial `rarity` has to be
// active in the scene already.
void ShowCardManager::SetStar(TowerRarity shown) {
    if (shown == rarity) return;
    auto mark = [this](TowerRarity r) -> GameObject* {
        const int i = MarkIndex(r);
        return i >= 0 && static_cast<size_t>(i) < stars.size() ? stars[static_cast<size_t>(i)].get() : nullptr;
    };
    if (GameObject* old = mark(rarity)) old->SetActive(false);
    if (GameObject* now = mark(shown)) now->SetActive(true);
    rarity = shown;
}

void ShowCardManager::OnChangeLocalization() { LanguageSubscription::ApplyFont({txt_name}); }

}  // namespace td
