// The backpack: the panel of cards the player builds from, in four tabs (the tower cards of
// each tier and the other cards). Cards are made from their templates each time a tab opens;
// their counts live in the run's card inventory, so they survive the re-creation. A card gained
// or offered for unlocking is looked for on the tab of its tier (the other tab for the rock and
// the hammers).
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Math.h"

#include <vector>

namespace td {

class Animator;
class Button;
class CardBase;
class Image;

class BackpackPanelManager : public Singleton<BackpackPanelManager> {
    COMPONENT(BackpackPanelManager)
public:
    Ref<GameObject> content;
    std::vector<NodeDef> default_cards_start1, default_cards_start2, default_cards_start3, default_cards_other;
    Ref<Button> btn_start1, btn_start2, btn_start3, btn_other;
    Ref<Image> img_start1, img_start2, img_start3, img_update, img_other;
    Color select_color{1, 0.85f, 0.3f, 1};
    Color unselect_color{1, 1, 1, 1};
    Ref<Animator> animator;
    bool is_show = false;
    std::vector<CardBase*> disable_cards;
    std::vector<CardBase*> enable_cards;

    void Remap(const Remapper& r) override;
    void Start() override;

    GameObject* AddCard(NodeDef card);
    // Fills the open tab: unlocked cards first, each group in list order.
    void AddCard(const std::vector<NodeDef>& cards);
    void ClickStart1();
    void ClickStart2();
    void ClickStart3();
    void ClickOther();
    void ResetNavBarColor();
    void AddCount(NodeDef def);
    // Opens the unlock offer of the card of `def`.
    void ShowUnlock(NodeDef def);
    void Show();
    void Hide();

    // The card of `def` on the open tab (the last one when it is there twice), or null.
    CardBase* FindCard(NodeDef def, bool locked_only = false) const;

private:
    void OpenTab(const std::vector<NodeDef>& cards, const Ref<Image>& marker);
    void OpenTabOf(NodeDef def);
};

}  // namespace td
