/*
 * Fills the backpack's content object with cards for one tab at a time and keeps track of them in
 * two lists, unlocked and locked. Opening a tab discards the old cards, builds new ones from the
 * tab's definitions and recolours the tab markers. Requests about a particular card first open the
 * tab it belongs to and only then search the lists, since these cover just the open tab. Showing
 * and hiding only set a flag and the animator's state; the cards stay as they are.
 */
#include "interaction/BackpackPanelManager.h"

#include "board/Player.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "interaction/CardBase.h"

namespace td {

void BackpackPanelManager::Remap(const Remapper& r) {
    r(content);
    for (Ref<Button>* b : {&btn_start1, &btn_start2, &btn_start3, &btn_other}) r(*b);
    for (Ref<Image>* i : {&img_start1, &img_start2, &img_start3, &img_update, &img_other}) r(*i);
    r(animator);
}

void BackpackPanelManager::Start() {
    if (btn_start1) btn_start1->onClick.AddListener([this] { ClickStart1(); });
    if (btn_start2) btn_start2->onClick.AddListener([this] { ClickStart2(); });
    if (btn_start3) btn_start3->onClick.AddListener([this] { ClickStart3(); });
    if (btn_other) btn_other->onClick.AddListener([this] { ClickOther(); });
}

// Returns null when there is no player, template or content to work with; the list version then
// skips that card.
GameObject* BackpackPanelManager::AddCard(NodeDef card) {
    Player* player = Player::Instance.get();
    GameObject* tmpl = player ? player->GetMonsterCardPrefab(card) : nullptr;
    if (!tmpl || !content) return nullptr;
    return World::Current().Instantiate(tmpl, content->transform());
}

void BackpackPanelManager::AddCard(const std::vector<NodeDef>& cards) {
    std::vector<NodeDef> unlocked, locked;
    // Sorted into groups before anything is created, because cards become children of content in
    // creation order.
    for (NodeDef d : cards) (Player::GetSaveIsEnable(d) ? unlocked : locked).push_back(d);
    for (NodeDef d : unlocked)
        if (GameObject* obj = AddCard(d))
            if (CardBase* card = obj->GetComponent<CardBase>()) {
                card->SetActive(true);
                enable_cards.push_back(card);
            }
    for (NodeDef d : locked)
        if (GameObject* obj = AddCard(d))
            if (CardBase* card = obj->GetComponent<CardBase>()) {
                card->SetActive(false);
                disable_cards.push_back(card);
            }
}

void BackpackPanelManager::OpenTab(const std::vector<NodeDef>& cards, const Ref<Image>& marker) {
    if (content) {
        // Detached at once so the new tab never finds an old card.
        PoolVector<Transform*> old = content->transform()->children();
        for (Transform* c : old) {
            c->SetParent(nullptr, false);
            World::Current().Destroy(c->gameObject());
        }
    }
    // The lists hold plain pointers to the cards just destroyed, so they must be emptied before
    // new ones are added.
    enable_cards.clear();
    disable_cards.clear();
    AddCard(cards);
    ResetNavBarColor();
    if (marker) marker->color = select_color;
}

void BackpackPanelManager::ClickStart1() { OpenTab(default_cards_start1, img_start1); }
void BackpackPanelManager::ClickStart2() { OpenTab(default_cards_start2, img_start2); }
void BackpackPanelManager::ClickStart3() { OpenTab(default_cards_start3, img_start3); }
void BackpackPanelManager::ClickOther() { OpenTab(default_cards_other, img_other); }

void BackpackPanelManager::ResetNavBarColor() {
    for (const Ref<Image>& i : {img_start1, img_start2, img_start3, img_update, img_other})
        if (i) i->color = unselect_color;
}

void BackpackPanelManager::OpenTabOf(NodeDef def) {
    // Definitions without a tower base kind have no rarity to choose a tab by.
    if (TowerBaseKind(def) == NodeDef::None) {
        ClickOther();
        return;
    }
    switch (Player::GetTowerTowerRarity(def)) {
        case TowerRarity::Level1: ClickStart1(); break;
        case TowerRarity::Level2: ClickStart2(); break;
        case TowerRarity::Level3: ClickStart3(); break;
    }
}

CardBase* BackpackPanelManager::FindCard(NodeDef def, bool locked_only) const {
    CardBase* found = nullptr;
    if (!locked_only)
        for (CardBase* c : enable_cards)
            if (c->tower_def == def) found = c;
    // Searched last, so a locked card wins over an unlocked one with the same definition.
    for (CardBase* c : disable_cards)
        if (c->tower_def == def) found = c;
    return found;
}

void BackpackPanelManager::AddCount(NodeDef def) {
    // Opening the tab rebuilds its cards, so the search must come afterwards; a pointer found
    // earlier would refer to a destroyed card.
    OpenTabOf(def);
    if (CardBase* card = FindCard(def)) card->AddCount();
}

void BackpackPanelManager::ShowUnlock(NodeDef def) {
    OpenTabOf(def);
    // Searches locked cards only, so nothing happens if the card is already unlocked.
    if (CardBase* card = FindCard(def, true)) card->ShowUnlock();
}

void BackpackPanelManager::Show() {
    is_show = true;
    if (animator) animator->SetInteger("anim_state", 1);
}

void BackpackPanelManager::Hide() {
    is_show = false;
    if (animator) animator->SetInteger("anim_state", 2);
}

}  // namespace td
