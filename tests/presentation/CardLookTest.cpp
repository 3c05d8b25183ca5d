// How a card reads: held cards in full colour with a gold count badge, cards with none left
// dimmed with a grey badge, locked cards darker still under their lock and gem price; the
// count text stays "x " and the number.
#include "scene/GameFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"
#include "interaction/HammerCard.h"
#include "presentation/CardLook.h"
#include "runner/PlayerHand.h"

namespace td {
namespace {

class CardLookTest : public GameFixture {
protected:
    struct Look {
        Color portrait, badge;
        bool lock_shown;
    };
    Look LookOf(NodeDef kind) {
        CardBase* card = PlayerHand::FindCard(kind);
        EXPECT_NE(card, nullptr) << NodeDefName(kind);
        if (!card) return {};
        CardLook* look = card->GetComponent<CardLook>();
        return {look->portrait->color, look->badge->color, card->panel_unlock->activeSelf()};
    }
};

TEST_F(CardLookTest, HeldNoneLeftAndLockedCardsLookApart) {
    Boot(3);
    state().saveJson.Tow_Acid1 = false;
    BackpackPanelManager::Instance->ClickStart1();
    Step(2);
    // The first tier starts with crossbows and mortars unlocked; the acid tower is locked here.
    CardBase* mortar = PlayerHand::FindCard(NodeDef::MortarTower1);
    ASSERT_NE(mortar, nullptr);
    mortar->SetCount(2);
    PlayerHand::FindCard(NodeDef::CrossbowTower1)->SetCount(0);
    Step();
    const Look held = LookOf(NodeDef::MortarTower1), none = LookOf(NodeDef::CrossbowTower1);
    EXPECT_EQ(held.portrait, CardLook::PortraitTint(CardLook::State::Held));
    EXPECT_EQ(none.portrait, CardLook::PortraitTint(CardLook::State::NoneLeft));
    EXPECT_NE(held.badge, none.badge);
    EXPECT_FALSE(held.lock_shown);
    EXPECT_FALSE(none.lock_shown);
    EXPECT_EQ(mortar->txt_card_count->text, "x 2");

    // Spending the last card dims it at once; gaining one brings it back.
    mortar->SetCount(0);
    Step();
    EXPECT_EQ(LookOf(NodeDef::MortarTower1).portrait, none.portrait);
    mortar->AddCount();
    Step();
    EXPECT_EQ(LookOf(NodeDef::MortarTower1).portrait, held.portrait);

    int locked_cards = 0;
    for (Transform* t : BackpackPanelManager::Instance->content->transform()->children()) {
        CardBase* card = t->gameObject()->GetComponent<CardBase>();
        if (!card || card->active) continue;
        ++locked_cards;
        SCOPED_TRACE(NodeDefName(card->tower_def));
        const Look locked = LookOf(card->tower_def);
        EXPECT_EQ(locked.portrait, CardLook::PortraitTint(CardLook::State::Locked));
        EXPECT_TRUE(locked.lock_shown);
        EXPECT_EQ(card->txt_unlock_gem->text, std::to_string(GameState::GetTowerUnlockGem(card->tower_def)));
    }
    EXPECT_GT(locked_cards, 0);
}

TEST_F(CardLookTest, HammersAlwaysLookReadyAndCountOnlyTheirFreeUses) {
    Boot(3);
    BackpackPanelManager::Instance->ClickOther();
    Step(2);
    CardBase* hammer = PlayerHand::FindCard(NodeDef::Hammer1);
    ASSERT_NE(hammer, nullptr);
    CardLook* look = hammer->GetComponent<CardLook>();
    EXPECT_EQ(CardLook::StateOf(*hammer), hammer->active ? CardLook::State::Held : CardLook::State::Locked);
    EXPECT_FALSE(look->badge->gameObject()->activeSelf());
    HammerCard::AddFreeUses(NodeDef::Hammer1, 2);
    hammer->AddCount();
    Step();
    EXPECT_TRUE(look->badge->gameObject()->activeSelf());
    EXPECT_EQ(hammer->txt_card_count->text, "x 2");
}

}  // namespace
}  // namespace td
