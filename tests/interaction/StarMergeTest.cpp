// Raising a tower's star by merging level-10 towers of the same star: choosing the tower and
// its material on the board, the confirmation and its price, and what the merge leaves.
#include "InteractionFixture.h"

#include "engine/Time.h"
#include "interaction/CardComposeManager.h"
#include "interaction/MaterialCard.h"
#include "screens/UnlockForm.h"
#include "screens/UpgradeMessageBox.h"

namespace td {
namespace {

class StarMergeTest : public InteractionFixture {
protected:
    CardComposeManager& compose() { return *CardComposeManager::Instance; }
    UpgradeMessageBox& confirm() { return *UpgradeMessageBox::Instance; }
    // Level-10 towers of `kind` and `star` on each cell.
    void MaxTowers(NodeDef kind, std::initializer_list<std::pair<int, int>> cells, Star star = Star::Star1) {
        Build(kind, cells, star);
        for (auto [x, y] : cells) MaxLevel(x, y);
    }
    void StartStar(int x, int y) {
        Press("btn_upgrade_star");
        EXPECT_EQ(Mode(), ClickFloorBehavior::UpgradeStar);
        TapCell(x, y);
    }
};

TEST_F(StarMergeTest, AStarOneTowerTakesOneMaterialAndLeavesARock) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}});
    MaxTowers(NodeDef::GaussTower1, {{10, 12}});  // another kind serves as well
    const int towers = counts().GetTowerCount(), rocks = counts().GetRockCount();
    wallet().AddCoin(GameState::GetUpgradeCoin(Star::Star1) - wallet().GetCoin());

    StartStar(8, 9);
    EXPECT_EQ(Mode(), ClickFloorBehavior::AddMaterial);
    EXPECT_TRUE(compose().is_show);
    EXPECT_EQ(compose().material_max_count, 1);
    for (size_t i = 1; i < compose().materialCards.size(); ++i) EXPECT_TRUE(compose().materialCards[i]->is_lock);
    EXPECT_FALSE(confirm().IsShown());

    TapCell(10, 12);
    ASSERT_TRUE(confirm().IsShown());
    EXPECT_EQ(confirm().txt_coin->text, "50");
    EXPECT_EQ(Time::timeScale(), 0);
    Press("btn_ok");
    Step();

    ChrP1* raised = TowerAt(8, 9);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(cell(8, 9).value, NodeDef::CrossbowTower1);
    EXPECT_EQ(raised->star, Star::Star2);
    EXPECT_EQ(raised->level, 1);
    EXPECT_EQ(cell(10, 12).value, NodeDef::RockTower);
    EXPECT_EQ(counts().GetTowerCount(), towers - 1);
    EXPECT_EQ(counts().GetRockCount(), rocks + 1);
    EXPECT_EQ(wallet().GetCoin(), 0);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(compose().is_show);
    EXPECT_FALSE(confirm().IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(StarMergeTest, AStarFourTowerTakesFourMaterialsAndAMineBecomesARock) {
    Boot(3);
    state().saveJson.Tow_Crossbow3 = true;
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}}, Star::Star4);
    MaxTowers(NodeDef::MineTower1, {{8, 11}}, Star::Star4);
    MaxTowers(NodeDef::AcidTower1, {{10, 11}, {12, 11}, {14, 11}}, Star::Star4);
    wallet().AddCoin(1000);

    StartStar(8, 9);
    EXPECT_EQ(compose().material_max_count, 4);
    for (auto [x, y] : {std::pair{8, 11}, {10, 11}, {12, 11}}) {
        TapCell(x, y);
        EXPECT_FALSE(confirm().IsShown());
    }
    TapCell(14, 11);
    ASSERT_TRUE(confirm().IsShown());
    EXPECT_EQ(confirm().coin, GameState::GetUpgradeCoin(Star::Star4));
    Press("btn_ok");
    Step();
    EXPECT_EQ(TowerAt(8, 9)->star, Star::Star5);
    for (auto [x, y] : {std::pair{8, 11}, {10, 11}, {12, 11}, {14, 11}}) EXPECT_EQ(cell(x, y).value, NodeDef::RockTower);
    EXPECT_TRUE(cell(8, 11).isWall());
}

TEST_F(StarMergeTest, ChoicesThatCannotServeEndTheMerge) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}});
    MaxTowers(NodeDef::CrossbowTower1, {{10, 12}}, Star::Star2);
    MaxTowers(NodeDef::CrossbowTower1, {{12, 12}}, Star::Star5);
    Build(NodeDef::CrossbowTower1, {{12, 14}});  // level 1
    struct Case {
        const char* what;
        int x, y;
        bool choose_first;  // tap (8, 9) as the tower to raise first
    };
    const Case cases[] = {
        {"a tower below level 10", 12, 14, false},
        {"a tower at the top star", 12, 12, false},
        {"an empty cell", 8, 10, false},
        {"the tower being raised", 8, 9, true},
        {"material of another star", 10, 12, true},
        {"material below level 10", 12, 14, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.choose_first) {
            StartStar(8, 9);
            ASSERT_EQ(Mode(), ClickFloorBehavior::AddMaterial);
            TapCell(c.x, c.y);
        } else {
            StartStar(c.x, c.y);
        }
        EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
        EXPECT_FALSE(compose().is_show);
        EXPECT_FALSE(confirm().IsShown());
        EXPECT_FALSE(board().floor_high_light);
    }
    EXPECT_EQ(TowerAt(8, 9)->star, Star::Star1);
}

TEST_F(StarMergeTest, ConfirmingWithoutTheCoinsKeepsTheBoxOpenAndCancelChangesNothing) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}, {10, 12}});
    wallet().AddCoin(GameState::GetUpgradeCoin(Star::Star1) - 1 - wallet().GetCoin());
    StartStar(8, 9);
    TapCell(10, 12);
    Press("btn_ok");
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), Text("LackCoin"));
    ClosePrompt();
    EXPECT_TRUE(confirm().IsShown());
    EXPECT_EQ(Time::timeScale(), 0);

    Press("btn_cancel");
    EXPECT_FALSE(confirm().IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_EQ(TowerAt(8, 9)->star, Star::Star1);
    EXPECT_EQ(cell(10, 12).value, NodeDef::CrossbowTower1);
    EXPECT_EQ(wallet().GetCoin(), 49);
}

TEST_F(StarMergeTest, TheStarButtonTwiceLeavesTheModeButNotThePanel) {
    Boot(3);
    Press("btn_upgrade_star");
    Press("btn_upgrade_star");
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_TRUE(compose().is_show);
    EXPECT_FALSE(board().floor_high_light);
}

TEST_F(StarMergeTest, ALockedNextTierOpensItsUnlockOffer) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}}, Star::Star2);  // star 2 needs the tier-2 card
    StartStar(8, 9);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(compose().is_show);
    EXPECT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(UnlockForm::Instance->card->tower_def, NodeDef::CrossbowTower2);
}

}  // namespace
}  // namespace td
