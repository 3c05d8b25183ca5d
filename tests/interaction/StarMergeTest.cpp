// Raising a tower's star by merging level-10 towers of the same star: choosing the tower and
// its material on the board, the confirmation and its price, and what the merge leaves.
#include "InteractionFixture.h"

#include "board/GameBoot.h"
#include "engine/Time.h"
#include "interaction/CardComposeManager.h"
#include "interaction/MaterialCard.h"
#include "screens/UnlockForm.h"
#include "screens/UpgradeMessageBox.h"

#include <functional>

namespace td {
namespace {

// Plays star merges through taps and reads the outcome from the click mode, the merge panel and
// the confirmation box. A merge moves the mode from UpgradeStar, where a tap chooses the tower to
// raise, to AddMaterial, where taps fill the material slots; the last one opens the confirmation,
// which stops game time until it is answered. A refused choice, a cancel or a finished merge leads
// back to SelectItem. The order matters, because the same tap means something else in each mode.
class StarMergeTest : public InteractionFixture {
protected:
    CardComposeManager& compose() { return *CardComposeManager::Instance; }
    UpgradeMessageBox& confirm() { return *UpgradeMessageBox::Instance; }
    // Level-10 towers of `kind` and `star` on each cell.
    void MaxTowers(NodeDef kind, std::initializer_list<std::pair<int, int>> cells, Star star = Star::Star1) {
        // Build goes first, as MaxLevel looks each tower up by its cell and fails when none stands
        // there.
        Build(kind, cells, star);
        for (auto [x, y] : cells) MaxLevel(x, y);
    }
    // The mode after the tap is left to the caller, because it differs: a tower that can be raised
    // leads to AddMaterial, a refused one back to SelectItem.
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
    // Adding the price minus the balance leaves exactly the price, 50 coins, so a wallet at 0
    // afterwards shows that the price was taken once and in full.
    wallet().AddCoin(GameState::GetUpgradeCoin(Star::Star1) - wallet().GetCoin());

    StartStar(8, 9);
    EXPECT_EQ(Mode(), ClickFloorBehavior::AddMaterial);
    EXPECT_TRUE(compose().is_show);
    EXPECT_EQ(compose().material_max_count, 1);
    // A star-1 tower needs one material, so slot 0 is the one left open and the loop starts at 1.
    for (size_t i = 1; i < compose().materialCards.size(); ++i) EXPECT_TRUE(compose().materialCards[i]->is_lock);
    EXPECT_FALSE(confirm().IsShown());

    TapCell(10, 12);
    ASSERT_TRUE(confirm().IsShown());
    EXPECT_EQ(confirm().txt_coin->text, "50");
    EXPECT_EQ(Time::timeScale(), 0);
    Press("btn_ok");
    Step();

    // Looked up again after the merge, so the checks hold whether the tower was changed in place
    // or replaced.
    ChrP1* raised = TowerAt(8, 9);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(cell(8, 9).value, NodeDef::CrossbowTower1);
    EXPECT_EQ(raised->star, Star::Star2);
    // The level drops back to 1, so the raised tower has to reach level 10 again before its next
    // merge.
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
    // Star 5 belongs to the third tier, so its card is unlocked first; with a locked next tier,
    // choosing the tower would end the merge with an unlock offer.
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
    // Star 4 asks for four materials: three taps left the box closed and this one fills the last
    // slot.
    TapCell(14, 11);
    ASSERT_TRUE(confirm().IsShown());
    EXPECT_EQ(confirm().coin, GameState::GetUpgradeCoin(Star::Star4));
    Press("btn_ok");
    Step();
    EXPECT_EQ(TowerAt(8, 9)->star, Star::Star5);
    for (auto [x, y] : {std::pair{8, 11}, {10, 11}, {12, 11}, {14, 11}}) EXPECT_EQ(cell(x, y).value, NodeDef::RockTower);
    // A mine can be walked over but a rock cannot, so the cell must also count as a wall after the
    // change.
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
            // Without this mode the next tap would choose a tower instead of a material, and the
            // case would check the wrong refusal.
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
    // One coin short: with a price of 50 the wallet holds 49.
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

// A panel left out with nothing to merge would only mislead: leaving the mode puts it away.
TEST_F(StarMergeTest, TheStarButtonTwiceLeavesTheModeAndPutsThePanelAway) {
    Boot(3);
    Press("btn_upgrade_star");
    Press("btn_upgrade_star");
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(compose().is_show);
    EXPECT_FALSE(board().floor_high_light);
}

// A merge left half-chosen never carries its count into the next one: whichever way the next
// merge starts, it needs exactly its own materials before the confirmation opens.
TEST_F(StarMergeTest, AMergeLeftHalfChosenStartsAfreshTheNextTime) {
    Boot(3);
    state().saveJson.Tow_Crossbow2 = true;  // star 2 needs the tier-2 card
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}, {10, 12}, {12, 12}}, Star::Star2);
    wallet().AddCoin(1000);
    struct Case {
        const char* what;
        std::function<void()> leave;  // after one of the two materials
        std::function<void()> start;  // the next merge of (8, 9), up to choosing its material
    };
    auto by_star_button = [this] { StartStar(8, 9); };
    auto by_tower_bar = [this] {
        TapCell(8, 9);
        Press("btn_star");
    };
    // One press of the star button while choosing material goes back to choosing a tower, so the
    // third case starts with a bare tap; a second press leaves the mode, so the last case needs
    // the button again.
    const Case cases[] = {
        {"a tap off the board", [this] { TapWorld(-5, 9); }, by_star_button},
        {"a tap off the board, then the tower bar", [this] { TapWorld(-5, 9); }, by_tower_bar},
        {"the star button again", [this] { Press("btn_upgrade_star"); }, [this] { TapCell(8, 9); }},
        {"the star button twice", [this] { Press("btn_upgrade_star"); Press("btn_upgrade_star"); }, by_star_button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartStar(8, 9);
        TapCell(10, 12);
        c.leave();
        // After a single press of the star button a new merge is already being started, so the
        // panel is checked just where the mode was left.
        if (Mode() == ClickFloorBehavior::SelectItem) {
            EXPECT_FALSE(compose().is_show) << "the panel stays out with no merge";
        }
        c.start();
        ASSERT_EQ(Mode(), ClickFloorBehavior::AddMaterial);
        // Had the index stayed at 1 from the abandoned merge, the tap on (10, 12) would count as
        // the second of two materials and open the confirmation too early.
        EXPECT_EQ(compose().material_index, 0);
        EXPECT_EQ(compose().material_max_count, 2);
        EXPECT_TRUE(compose().materialCards[0]->default_text->activeSelf()) << "the slot still shows the old material";
        TapCell(10, 12);
        EXPECT_FALSE(confirm().IsShown());
        TapCell(12, 12);
        ASSERT_TRUE(confirm().IsShown());
        Press("btn_cancel");
        EXPECT_FALSE(compose().is_show);
    }
}

TEST_F(StarMergeTest, ARunResetClearsAMergeInProgress) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}, {10, 12}});
    StartStar(8, 9);
    ASSERT_EQ(Mode(), ClickFloorBehavior::AddMaterial);

    GameBoot::Instance->BootCheckPoint(GameBoot::Instance->LayoutOfLevel(3)->routine, 3);
    // BootCheckPoint bypasses the fixture's Boot, so its wait for the camera move and the banner
    // is repeated here.
    StepSeconds(5.0f);
    EXPECT_FALSE(compose().is_show);
    EXPECT_FALSE(compose().upgrade_tower);
    EXPECT_EQ(compose().material_index, 0);
    EXPECT_EQ(compose().material_max_count, 0);

    // The new run's first merge confirms after its one material.
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}, {10, 12}});
    StartStar(8, 9);
    TapCell(10, 12);
    EXPECT_TRUE(confirm().IsShown());
}

TEST_F(StarMergeTest, ALockedNextTierOpensItsUnlockOffer) {
    Boot(3);
    MaxTowers(NodeDef::CrossbowTower1, {{8, 9}}, Star::Star2);  // star 2 needs the tier-2 card
    // No unlock is set here, so choosing the tower ends the merge at once and offers the card of
    // the next tier.
    StartStar(8, 9);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(compose().is_show);
    EXPECT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_EQ(UnlockForm::Instance->card->tower_def, NodeDef::CrossbowTower2);
}

}  // namespace
}  // namespace td
