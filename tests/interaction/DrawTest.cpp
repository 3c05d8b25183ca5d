// Card draws: the odds of the draw button, its cool-down and price, and the shop draws that
// grant the card they pick.
#include "InteractionFixture.h"

#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "interaction/HammerCard.h"
#include "interaction/RandomCard.h"
#include "screens/ShowCardManager.h"
#include "waves/DayManager.h"

#include <map>

namespace td {
namespace {

// The draw button alone in a world of its own: the wallet and the reveal, nothing else.
TEST(DrawOddsTest, FamiliesAreEvenAndHigherTiersRare) {
    Log::SetQuiet(true);
    World world;
    world.random.Seed(20240601);
    world.CreateObject("wallet")->AddComponent<CoinManager>()->AddCoin(100'000'000);
    world.CreateObject("reveal")->AddComponent<ShowCardManager>();
    GameObject* button = world.CreateObject("btn_draw");
    Button* press = button->AddComponent<Button>();
    button->AddComponent<RandomCard>();

    constexpr int kDraws = 22000;
    std::map<NodeDef, int> families;
    int tier[4] = {0, 0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        // Six frames of a third of a second: just past the 2-second cool-down.
        for (int f = 0; f < 6; ++f) world.Step(1.0f / 3.0f);
        press->Press();
        const NodeDef drawn = ShowCardManager::Instance->LastShown();
        families[TowerBaseKind(drawn)] += 1;
        tier[TowerTier(drawn)] += 1;
    }
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 100'000'000 - 100 * kDraws);
    ASSERT_EQ(families.size(), 11u);
    // 2000 expected per family, standard deviation about 43: 4.5 deviations either way.
    for (auto [family, n] : families) EXPECT_NEAR(n, 2000, 192) << NodeDefName(family);
    EXPECT_NEAR(tier[2], 660, 114);  // 30 in 1000
    EXPECT_NEAR(tier[3], 22, 21);    // 1 in 1000
    EXPECT_EQ(tier[0], 0);
    Log::SetQuiet(false);
}

class DrawTest : public InteractionFixture {
protected:
    void SetCoins(int coins) { wallet().AddCoin(coins - wallet().GetCoin()); }
    int CardsHeld() {
        int n = 0;
        for (auto [kind, count] : state().cards)
            if (kind != NodeDef::RockTower) n += count;
        return n;
    }
};

TEST_F(DrawTest, ADrawCostsAHundredCoinsAndWaitsTwoSeconds) {
    Boot(3);
    SetCoins(99);
    Press("btn_draw");
    EXPECT_EQ(CardsHeld(), 0);
    EXPECT_EQ(wallet().GetCoin(), 99);

    SetCoins(100);
    Press("btn_draw");
    EXPECT_EQ(CardsHeld(), 1);
    EXPECT_EQ(wallet().GetCoin(), 0);
    const NodeDef drawn = ShowCardManager::Instance->LastShown();
    EXPECT_EQ(Cards(drawn), 1);
    EXPECT_EQ(ShowCardManager::Instance->txt_name->text, Text(NodeDefName(drawn) + "_name"));
    EXPECT_TRUE(ShowCardManager::Instance->animator->IsInState("Show"));

    SetCoins(1000);
    StepSeconds(1);
    Press("btn_draw");  // one second after the last draw
    EXPECT_EQ(CardsHeld(), 1);
    StepSeconds(1.1f);
    Press("btn_draw");
    EXPECT_EQ(CardsHeld(), 2);
    EXPECT_EQ(wallet().GetCoin(), 900);
}

TEST_F(DrawTest, ShopDrawsGrantWhatTheyPickOncePaid) {
    Boot(3);
    struct Case {
        const char* button;
        bool gems;
        int price;
    };
    const Case cases[] = {{"btn_draw_coin", false, 500},
                          {"btn_draw_coin1", false, 500},
                          {"btn_draw_gem", true, 100},
                          {"btn_draw_gem1", true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto balance = [&] { return c.gems ? wallet().GetGem() : wallet().GetCoin(); };
        auto set = [&](int v) { c.gems ? wallet().AddGem(v - wallet().GetGem()) : SetCoins(v); };
        set(c.price - 1);
        const int held = CardsHeld();
        Press(c.button);
        EXPECT_EQ(CardsHeld(), held);  // not paid: nothing granted
        EXPECT_EQ(balance(), c.price - 1);

        set(c.price);
        Press(c.button);
        EXPECT_EQ(balance(), 0);
        const NodeDef drawn = ShowCardManager::Instance->LastShown();
        EXPECT_GT(CardsHeld(), held) << NodeDefName(drawn);
        EXPECT_GT(ToInt(drawn) >= ToInt(NodeDef::Hammer1) ? HammerCard::FreeUses(drawn) : Cards(drawn), 0);
    }
    EXPECT_EQ(state().saveJson.gem, 0);
}

TEST_F(DrawTest, LateDaysRaiseTheShopDrawsGrade) {
    Boot(3);
    DayManager::Instance->round_num = 95;  // rolls from 95 to 100: past the coin draw's first grade
    for (int i = 0; i < 6; ++i) {
        SetCoins(500);
        Press("btn_draw_coin");
        const NodeDef drawn = ShowCardManager::Instance->LastShown();
        EXPECT_TRUE(TowerTier(drawn) == 2 || drawn == NodeDef::Hammer2) << NodeDefName(drawn);
    }
}

TEST_F(DrawTest, AHammerFromTheShopGivesFreeUses) {
    Boot(3);
    wallet().AddGem(100000);
    // Gem draws until one grants a hammer (hammers 2 and 3 are two of the thirteen cards of
    // the second grade).
    NodeDef hammer = NodeDef::Empty;
    for (int i = 0; i < 200 && hammer == NodeDef::Empty; ++i) {
        Press("btn_draw_gem");
        const NodeDef drawn = ShowCardManager::Instance->LastShown();
        if (ToInt(drawn) >= ToInt(NodeDef::Hammer1)) hammer = drawn;
    }
    ASSERT_NE(hammer, NodeDef::Empty);
    const int uses = HammerCard::FreeUses(hammer);
    ASSERT_GT(uses, 0);
    EXPECT_EQ(PlayerHand::FindCard(hammer)->txt_card_count->text, "x " + std::to_string(uses));

    SetCoins(0);
    Select(hammer);
    TapCell(6, 6);
    EXPECT_NE(TowerAt(6, 6)->update_core_current, UpdateCore::None);
    EXPECT_EQ(HammerCard::FreeUses(hammer), uses - 1);
    EXPECT_FALSE(PromptShown());
}

}  // namespace
}  // namespace td
