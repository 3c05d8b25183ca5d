// Placing towers and rocks by tapping a card and then a cell: what is placed, what is refused
// and why, the tower limit, replacing a tower, and wrecks.
#include "InteractionFixture.h"

#include "interaction/TowerCountManager.h"

namespace td {
namespace {

class PlacementTest : public InteractionFixture {
protected:
    // A rock wall across row 12 of level 3 with one gap at (8, 12): the only way to the end.
    void WallWithGapAt8() {
        for (int x = 2; x <= 16; ++x)
            if (x != 8) Build(NodeDef::RockTower, {{x, 12}});
    }
    // Towers on the two left columns until the board holds `count` of them.
    void FillTowersTo(int count) {
        for (auto [x, y] : EmptyCells())
            if (x <= 3 && counts().GetTowerCount() < count) Build(NodeDef::CrossbowTower1, {{x, y}});
        ASSERT_EQ(counts().GetTowerCount(), count);
    }
};

TEST_F(PlacementTest, ACardPlacesItsKindAndUsesOneCard) {
    Boot(3);
    state().saveJson.Tow_Gauss2 = true;
    GiveCards(NodeDef::GaussTower2, 2);
    struct Case {
        NodeDef card;
        int x, y;
        Star star;
        int cards_left;
    };
    const Case cases[] = {{NodeDef::RockTower, 8, 9, Star::Star1, 4}, {NodeDef::GaussTower2, 8, 10, Star::Star3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NodeDefName(c.card));
        Select(c.card);
        EXPECT_EQ(Mode(), ClickFloorBehavior::AddItem);
        TapCell(c.x, c.y);
        EXPECT_EQ(cell(c.x, c.y).value, c.card);
        ASSERT_NE(TowerAt(c.x, c.y), nullptr);
        EXPECT_EQ(TowerAt(c.x, c.y)->star, c.star);
        EXPECT_EQ(TowerAt(c.x, c.y)->level, 1);
        EXPECT_EQ(Cards(c.card), c.cards_left);
        EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
        EXPECT_FALSE(state().select_card);
    }
}

TEST_F(PlacementTest, RefusalsLeaveBoardAndCardsAsTheyWere) {
    Boot(3);
    WallWithGapAt8();
    GiveCards(NodeDef::CrossbowTower1, 3);
    GiveCards(NodeDef::MineTower1, 1);
    struct Case {
        const char* what;
        NodeDef card;
        int x, y;
    };
    const Case cases[] = {
        {"the only way through", NodeDef::CrossbowTower1, 8, 12},
        {"a rock cuts it the same", NodeDef::RockTower, 8, 12},
        {"the end block", NodeDef::CrossbowTower1, 14, 4},
        {"the entrance corridor", NodeDef::CrossbowTower1, 5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NodeDef before = cell(c.x, c.y).value;
        const int cards = Cards(c.card), towers = counts().GetTowerCount();
        Select(c.card);
        TapCell(c.x, c.y);
        EXPECT_EQ(cell(c.x, c.y).value, before);
        EXPECT_EQ(Cards(c.card), cards);
        EXPECT_EQ(counts().GetTowerCount(), towers);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    }
    // Mines are walked over, so the gap takes one.
    Select(NodeDef::MineTower1);
    TapCell(8, 12);
    EXPECT_EQ(cell(8, 12).value, NodeDef::MineTower1);
    EXPECT_EQ(Cards(NodeDef::MineTower1), 0);
    EXPECT_FALSE(FindPath::Instance->FindingPath(state().grid_start[0], state().grid_end).empty());
}

TEST_F(PlacementTest, TowerLimitRefusesTowersWithAPromptButNotRocks) {
    Boot(3);
    FillTowersTo(TowerCountManager::max_tower_count);
    GiveCards(NodeDef::CrossbowTower1, 2);

    Select(NodeDef::CrossbowTower1);
    TapCell(8, 9);
    EXPECT_EQ(cell(8, 9).value, NodeDef::Empty);
    EXPECT_EQ(Cards(NodeDef::CrossbowTower1), 2);
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), Text("max_tower_tip", "20"));
    ClosePrompt();

    // Replacing a tower by tapping it is refused too, and the old one stays.
    ChrP1* mortar = TowerAt(6, 6);
    Select(NodeDef::CrossbowTower1);
    TapCell(6, 6);
    EXPECT_EQ(TowerAt(6, 6), mortar);
    EXPECT_TRUE(PromptShown());
    ClosePrompt();

    Select(NodeDef::RockTower);
    TapCell(8, 9);
    EXPECT_EQ(cell(8, 9).value, NodeDef::RockTower);
    EXPECT_EQ(counts().GetTowerCount(), 20);
    EXPECT_FALSE(PromptShown());
}

TEST_F(PlacementTest, TappingATowerReplacesItWithARefund) {
    Boot(3);
    GiveCards(NodeDef::GatlingTower1, 1);
    const int coins = wallet().GetCoin();
    Select(NodeDef::GatlingTower1);
    TapCell(6, 6);  // a mortar of the level
    Step();
    EXPECT_EQ(cell(6, 6).value, NodeDef::GatlingTower1);
    EXPECT_EQ(wallet().GetCoin(), coins + 50);
    EXPECT_EQ(Cards(NodeDef::GatlingTower1), 0);
    EXPECT_EQ(counts().GetTowerCount(), 4);

    // With no card of the kind left, the tap still removes the tower and pays, and the cell
    // stays empty.
    Select(NodeDef::GatlingTower1);
    TapCell(7, 5);
    Step();
    EXPECT_EQ(cell(7, 5).value, NodeDef::Empty);
    EXPECT_EQ(wallet().GetCoin(), coins + 100);
    EXPECT_EQ(counts().GetTowerCount(), 3);

    // On an empty cell a card without count does nothing.
    Select(NodeDef::GatlingTower1);
    TapCell(7, 5);
    EXPECT_EQ(cell(7, 5).value, NodeDef::Empty);
}

TEST_F(PlacementTest, AWreckKeepsItsCellUntilItsCountdownEnds) {
    Boot(3);
    const int coins = wallet().GetCoin();
    Press("btn_remove");
    EXPECT_EQ(Mode(), ClickFloorBehavior::DelItem);
    TapCell(6, 6);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_EQ(wallet().GetCoin(), coins + 50);
    EXPECT_EQ(cell(6, 6).value, NodeDef::MortarTower1);

    Select(NodeDef::RockTower);
    TapCell(6, 6);
    Step();
    EXPECT_EQ(cell(6, 6).value, NodeDef::MortarTower1);
    EXPECT_EQ(Cards(NodeDef::RockTower), 5);
    EXPECT_EQ(wallet().GetCoin(), coins + 50);

    StepSeconds(60.5f);
    EXPECT_EQ(cell(6, 6).value, NodeDef::Empty);
    Select(NodeDef::RockTower);
    TapCell(6, 6);
    EXPECT_EQ(cell(6, 6).value, NodeDef::RockTower);
}

TEST_F(PlacementTest, TappingTheSelectedCardAgainDropsTheSelection) {
    Boot(3);
    Select(NodeDef::RockTower);
    ASSERT_TRUE(state().select_card);
    EXPECT_FLOAT_EQ(state().select_card->transform()->localScale().x, 1.05f);
    GameObject* card = state().select_card.get();
    Select(NodeDef::RockTower);
    EXPECT_FALSE(state().select_card);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(board().floor_high_light);
}

}  // namespace
}  // namespace td
