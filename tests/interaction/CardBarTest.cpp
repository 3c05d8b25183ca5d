// The card bar: the order of a tab's cards, unlocking for gems, gaining cards, and hammers.
#include "InteractionFixture.h"

#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interaction/HammerCard.h"
#include "screens/UnlockForm.h"

namespace td {
namespace {

// Helpers that read the card bar as the player sees it, and the save record as it was stored.
class CardBarTest : public InteractionFixture {
protected:
    BackpackPanelManager& pack() { return *BackpackPanelManager::Instance; }
    // The kinds of the open tab from left to right on screen.
    std::vector<NodeDef> ShownOrder() {
        // Sorts by screen position instead of trusting the order of the children. Children that
        // aren't cards, and cards already being destroyed, are left out, since they don't belong
        // to the open tab.
        std::vector<std::pair<float, NodeDef>> cards;
        for (Transform* t : pack().content->transform()->children()) {
            auto* card = t->gameObject()->GetComponent<CardBase>();
            if (card && !t->gameObject()->IsDestroying())
                cards.push_back({t->gameObject()->GetComponent<RectTransform>()->GetScreenRect().x, card->tower_def});
        }
        std::sort(cards.begin(), cards.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<NodeDef> out;
        for (auto& c : cards) out.push_back(c.second);
        return out;
    }
    // The wallet is changed by a difference, which may be negative: going from 400 gems to 99 adds
    // -301.
    void SetGems(int gems) { wallet().AddGem(gems - wallet().GetGem()); }
    // Loads the stored record instead of looking at the one in memory, so a flag that was set but
    // never written reads as false. The name must be an existing flag, because the result is
    // dereferenced unchecked.
    bool SavedFlag(const std::string& name) {
        SaveJson stored;
        EXPECT_TRUE(state().load(stored));
        return *stored.Flag(name);
    }
    std::string CountText(NodeDef kind) { return PlayerHand::FindCard(kind)->txt_card_count->text; }
};

TEST_F(CardBarTest, UnlockedCardsComeFirstEachGroupInListOrder) {
    Boot(3);
    // Both flags are set before the bar is opened, so its cards are built from them.
    state().saveJson.Tow_Mortar2 = true;
    state().saveJson.Tow_Tesla2 = true;
    Press("btn_cards");
    StepSeconds(0.5f);
    Press("btn_tab2");
    Step();
    // Mortar and Tesla move to the front in their own list order; the nine locked kinds follow in
    // theirs.
    const std::vector<NodeDef> expected = {
        NodeDef::MortarTower2,  NodeDef::TeslaTower2,  NodeDef::AcidTower2,    NodeDef::CrossbowTower2,
        NodeDef::GatlingTower2, NodeDef::MineTower2,   NodeDef::GaussTower2,   NodeDef::PlasmaTower2,
        NodeDef::Rocket1Tower2, NodeDef::RadarTower2,  NodeDef::CrystalTower2,
    };
    EXPECT_EQ(ShownOrder(), expected);
    EXPECT_EQ(pack().enable_cards.size(), 2u);
    EXPECT_TRUE(pack().FindCard(NodeDef::MortarTower2)->active);
    EXPECT_FALSE(pack().FindCard(NodeDef::AcidTower2)->active);
    EXPECT_TRUE(pack().FindCard(NodeDef::AcidTower2)->panel_unlock->activeSelf());
    EXPECT_EQ(pack().img_start2->color, pack().select_color);
    EXPECT_EQ(pack().img_start1->color, pack().unselect_color);
}

TEST_F(CardBarTest, ARunStartsWithFiveRocksAndNoTowerCards) {
    Boot(3);
    Press("btn_cards");
    StepSeconds(0.5f);
    EXPECT_EQ(CountText(NodeDef::AcidTower1), "x 0");
    // Rocks aren't on a tier tab, so their count is read after switching to the tab that holds
    // them.
    Press("btn_tab_other");
    Step();
    EXPECT_EQ(CountText(NodeDef::RockTower), "x 5");
}

TEST_F(CardBarTest, UnlockingTakesExactlyThePriceAndIsSavedAtOnce) {
    Boot(3);
    const int price = GameState::GetTowerUnlockGem(NodeDef::CrossbowTower2);
    // One gem short is the closest refusal: it would slip through if the comparison were off by
    // one.
    SetGems(price - 1);
    Select(NodeDef::CrossbowTower2);  // a locked card offers its unlock instead
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    ASSERT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(UnlockForm::Instance->txt_number->text, std::to_string(price));
    EXPECT_EQ(UnlockForm::Instance->txt_name->text, Text("CrossbowTower2_name"));

    Press("btn_unlock");
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), Text("LackGem"));
    ClosePrompt();
    // The refusal leaves the form open, which is why the second attempt can press the button again
    // without selecting the card anew.
    EXPECT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(wallet().GetGem(), price - 1);
    EXPECT_FALSE(SavedFlag("Tow_Crossbow2"));

    SetGems(price);
    Press("btn_unlock");
    EXPECT_FALSE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(wallet().GetGem(), 0);
    EXPECT_TRUE(PlayerHand::FindCard(NodeDef::CrossbowTower2)->active);
    // Read back from storage straight after the press, with no step between, so the purchase
    // itself must have saved.
    EXPECT_TRUE(SavedFlag("Tow_Crossbow2"));
    // Sends the record in memory through JSON and back, so the spent gems must survive the
    // conversion as well.
    EXPECT_EQ(SaveJson::FromJson(state().saveJson.ToJson())->gem, 0);

    Select(NodeDef::CrossbowTower2);  // now it is chosen like any card
    EXPECT_EQ(Mode(), ClickFloorBehavior::AddItem);
}

TEST_F(CardBarTest, ATierThreeCardNeedsItsTierTwoCardUnlockedFirst) {
    Boot(3);
    Select(NodeDef::GaussTower3);
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), Text("unlock_level_warn"));
    EXPECT_FALSE(UnlockForm::Instance->IsShown());
    ClosePrompt();

    // Setting the flag in the record is enough: the requirement is checked when the card is
    // selected, not when the bar is built.
    state().saveJson.Tow_Gauss2 = true;
    Select(NodeDef::GaussTower3);
    ASSERT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(UnlockForm::Instance->unlock_gem, GameState::GetTowerUnlockGem(NodeDef::GaussTower3));
    // The form marks the tier with its star objects: tier three shows star5 and hides star1.
    EXPECT_TRUE(UnlockForm::Instance->star5->activeSelf());
    EXPECT_FALSE(UnlockForm::Instance->star1->activeSelf());
}

TEST_F(CardBarTest, AGainedCardOpensTheTabOfItsTierAndPlaysItsGain) {
    Boot(3);
    Press("btn_cards");
    StepSeconds(0.5f);
    // The first tab must be open beforehand, otherwise the switch to the second one would prove
    // nothing.
    ASSERT_EQ(pack().img_start1->color, pack().select_color);
    pack().AddCount(NodeDef::PlasmaTower2);  // locked cards gain counts too
    Step();
    EXPECT_EQ(pack().img_start2->color, pack().select_color);
    // Looked up only now, after the tab has changed and a step has run, so that the pointer
    // belongs to a card of the tab on show.
    CardBase* card = pack().FindCard(NodeDef::PlasmaTower2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txt_card_count->text, "x 1");
    EXPECT_EQ(Cards(NodeDef::PlasmaTower2), 1);
    EXPECT_TRUE(card->animator->IsInState("Gain"));
}

TEST_F(CardBarTest, AHammerFitsItsCoreForItsCoinPrice) {
    Boot(3);
    const int price = GameState::GetTowerPayCoin(NodeDef::Hammer1);
    Select(NodeDef::Hammer1);
    EXPECT_EQ(Mode(), ClickFloorBehavior::UpdateItem);
    auto* hammer = dynamic_cast<HammerCard*>(PlayerHand::FindCard(NodeDef::Hammer1));
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->txt_coin->text, std::to_string(price));
    // No free uses are held, so the hammer has to be paid for in coins.
    EXPECT_EQ(hammer->GetCount(), 0);

    // Brings the wallet to one coin below the price, whatever it held before.
    wallet().AddCoin(price - 1 - wallet().GetCoin());
    TapCell(6, 6);
    // A refused hammer also drops the choice, so it must be selected again below before the second
    // tap.
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), Text("LackCoin"));
    ClosePrompt();
    EXPECT_EQ(TowerAt(6, 6)->update_core_current, UpdateCore::None);
    EXPECT_EQ(wallet().GetCoin(), price - 1);

    // This last coin makes the balance exactly the price, and the payment must then leave 0.
    wallet().AddCoin(1);
    Select(NodeDef::Hammer1);
    TapCell(6, 6);
    EXPECT_EQ(TowerAt(6, 6)->update_core_current, hammer->core_type);
    EXPECT_EQ(hammer->core_type, UpdateCore::Ruin);
    EXPECT_EQ(wallet().GetCoin(), 0);
    EXPECT_FALSE(PromptShown());

    // On an empty cell a hammer does nothing and costs nothing.
    wallet().AddCoin(price);
    // The wallet holds the full price again, so the hammer is affordable and a wrong charge would
    // show.
    Select(NodeDef::Hammer1);
    TapCell(8, 9);
    EXPECT_EQ(wallet().GetCoin(), price);
}

}  // namespace
}  // namespace td
