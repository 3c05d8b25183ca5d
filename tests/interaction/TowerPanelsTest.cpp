// The bar over a selected tower and the screens it opens: the description, turning the tower
// into a rock, removing it, and starting its star merge.
#include "InteractionFixture.h"

#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "interaction/CardComposeManager.h"
#include "screens/DetailForm.h"
#include "screens/MessageBoxRock.h"
#include "screens/TowerDetailUI.h"
#include "screens/TowerFigures.h"
#include "waves/NextDayView.h"
#include "screens/UnlockForm.h"
#include "language/TextFormat.h"

#include <regex>

namespace td {
namespace {

// Selects towers by tapping them, which raises the bar, and then presses the bar's buttons to
// reach the description, the rock box, the removal or the star merge. The tap has to come first,
// since the bar acts on the tower it stands over. The level supplies four towers, among them the
// mortars at (6, 6) and (7, 5). The last two tests leave the bar aside and check the printed texts
// and figures of towers they build.
class TowerPanelsTest : public InteractionFixture {
protected:
    TowerDetailUI& bar() { return *TowerDetailUI::Instance; }
};

TEST_F(TowerPanelsTest, TheBarFloatsFiftyPixelsOverItsTower) {
    Boot(3);
    TapCell(6, 6);
    Step();
    const Vector3 s = Camera::main()->WorldToScreenPoint(TowerAt(6, 6)->transform()->position());
    auto* rect = bar().GetComponent<RectTransform>();
    // The anchored position is in canvas units, so it is multiplied by the scale to compare in
    // screen pixels: at a scale of 2, the 50 pixels are 25 units.
    const float scale = rect->rootCanvas()->scaleFactor();
    EXPECT_NEAR(rect->anchored_position.x * scale, s.x, 0.01f);
    EXPECT_NEAR(rect->anchored_position.y * scale, s.y + 50, 0.01f);
}

TEST_F(TowerPanelsTest, TheDescriptionShowsNameLevelStarAndCore) {
    Boot(3);
    ChrP1* mortar = TowerAt(6, 6);
    // The core is set before the bar and the form open, so the form's text has the core's line to
    // append after the tower's own.
    mortar->UpdateCoreFunc(UpdateCore::Flame);
    TapCell(6, 6);
    Press("btn_detail");
    DetailForm& form = *DetailForm::Instance;
    ASSERT_TRUE(form.IsShown());
    EXPECT_EQ(form.txt_name->text, mortar->GetDetailName() + " lv1");
    EXPECT_EQ(form.txt_detail->text, mortar->GetDetailContent() + "\n" + Text("FlameCoreDetail"));
    EXPECT_TRUE(form.star1->activeSelf());
    EXPECT_FALSE(form.star2->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    Press("btn_close");
    EXPECT_FALSE(form.IsShown());
}

TEST_F(TowerPanelsTest, TheRockButtonTurnsTheTowerIntoARockWithoutRefund) {
    Boot(3);
    const int coins = wallet().GetCoin(), towers = counts().GetTowerCount(), rocks = counts().GetRockCount();
    TapCell(6, 6);
    Press("btn_stone");
    ASSERT_TRUE(MessageBoxRock::Instance->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(bar().is_show);
    Press("btn_ok");
    Step();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(cell(6, 6).value, NodeDef::RockTower);
    EXPECT_EQ(wallet().GetCoin(), coins);
    // The rock is not taken from the player's cards: the count stays at the 5 the level starts
    // with.
    EXPECT_EQ(Cards(NodeDef::RockTower), 5);
    EXPECT_EQ(counts().GetTowerCount(), towers - 1);
    EXPECT_EQ(counts().GetRockCount(), rocks + 1);

    TapCell(7, 5);
    Press("btn_stone");
    Press("btn_cancel2");
    EXPECT_EQ(cell(7, 5).value, NodeDef::MortarTower1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TowerPanelsTest, TheRemoveButtonLeavesAWreckAndPays) {
    Boot(3);
    const int coins = wallet().GetCoin();
    TapCell(6, 6);
    Press("btn_delete");
    // The tower stays in its cell as a wreck marked dead, yet it leaves the tower count at once,
    // from 4 to 3.
    EXPECT_TRUE(TowerAt(6, 6)->is_death);
    EXPECT_EQ(wallet().GetCoin(), coins + 50);
    EXPECT_FALSE(bar().is_show);
    EXPECT_EQ(counts().GetTowerCount(), 3);
}

TEST_F(TowerPanelsTest, TheStarButtonSaysWhatIsMissingOrStartsTheMerge) {
    Boot(3);
    struct Case {
        const char* what;
        int x, y;
        Star star;
        bool max_level;
        const char* prompt;  // null: no prompt
    };
    const Case cases[] = {
        {"below level 10", 8, 9, Star::Star1, false, "level10"},
        {"at the top star", 10, 9, Star::Star5, true, "levelmax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(NodeDef::CrossbowTower1, {{c.x, c.y}}, c.star);
        if (c.max_level) MaxLevel(c.x, c.y);
        TapCell(c.x, c.y);
        Press("btn_star");
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(PromptText(), Text(c.prompt));
        EXPECT_TRUE(bar().is_show);
        ClosePrompt();
    }

    // A level-10 star-2 tower needs the tier-2 card: its unlock offer opens and the bar stays.
    Build(NodeDef::CrossbowTower1, {{12, 12}}, Star::Star2);
    MaxLevel(12, 12);
    TapCell(12, 12);
    Press("btn_star");
    EXPECT_TRUE(UnlockForm::Instance->IsShown());
    EXPECT_TRUE(bar().is_show);
    Press("btn_close");

    // A level-10 star-1 tower goes straight to choosing material.
    Build(NodeDef::CrossbowTower1, {{4, 12}});
    MaxLevel(4, 12);
    TapCell(4, 12);
    Press("btn_star");
    EXPECT_FALSE(bar().is_show);
    EXPECT_TRUE(CardComposeManager::Instance->is_show);
    EXPECT_EQ(CardComposeManager::Instance->GetUpgradeTower(), TowerAt(4, 12));
    EXPECT_EQ(Mode(), ClickFloorBehavior::AddMaterial);
}

// Indexed by tier from 0: a base kind built at star 3 becomes its second tier, at star 5 its
// third.
constexpr Star kTierStar[] = {Star::Star1, Star::Star3, Star::Star5};

// Authored stats grow by float steps; what the panel prints never shows the noise of them.
TEST_F(TowerPanelsTest, DescriptionsAndFiguresPrintShortNumbersAtEveryStatLevel) {
    EXPECT_EQ(ShortNumber(3.3600001f), "3.36");
    EXPECT_EQ(ShortNumber(6.7900004f), "6.79");
    EXPECT_EQ(ShortNumber(2.5f), "2.5");
    EXPECT_EQ(ShortNumber(16.0f), "16");
    // Rounding gives zero here, and the minus sign must go with it, so that no -0 is printed.
    EXPECT_EQ(ShortNumber(-0.001f), "0");
    Boot(3);
    // Three or more digits after the point count as noise: 3.36 passes, 3.3600001 matches.
    const std::regex noisy("[0-9]\\.[0-9]{3,}");
    // Each base kind takes its own column, with its tiers in rows 12 to 14, so no two builds share
    // a cell.
    int x = 2;
    for (NodeDef base : kTowerBaseKinds) {
        for (int tier = 0; tier < 3; ++tier) {
            const NodeDef kind = static_cast<NodeDef>(ToInt(base) + tier);
            Build(base, {{x, 12 + tier}}, kTierStar[tier]);  // the star grade picks the tier
            ChrP1* t = TowerAt(x, 12 + tier);
            ASSERT_NE(t, nullptr) << ToInt(kind);
            ASSERT_EQ(t->detail_def, kind);
            for (int level : {1, 3, 7, 10, 13, 16, 20}) {
                t->ChrBase::SetLevel(level);
                Step();
                const std::string text = t->GetDetailContent() + "\n" + TowerFigures::Text(*t);
                EXPECT_FALSE(std::regex_search(text, noisy)) << ToInt(kind) << " at " << level << ": " << text;
            }
        }
        ++x;
    }
}

// The figures a player decides with, from the tower's current stats and the next round.
TEST_F(TowerPanelsTest, FiguresCountTheNextRoundsArmourBoltsPierceAndSalvos) {
    Boot(3);
    Step(2);
    const float armor = NextDayView::Instance->shown_armor;
    // With no armour, the shares below would all give the same damage and the pierce would go
    // untested.
    ASSERT_GT(armor, 0) << "the next round's monster is shown with its armour";
    struct Case {
        NodeDef kind;
        Star star;  // picks the tier
        float armor_kept;  // share of the armour a hit meets
        int hits;
    };
    // With an armour of 10, a gatling hit meets all 10, the star-1 crossbow's 7 and the star-3
    // crossbow's 6; the rocket tower lands 2 hits per attack at star 1 and 4 at star 5.
    const Case cases[] = {{NodeDef::GatlingTower1, Star::Star1, 1, 1},
                          {NodeDef::CrossbowTower1, Star::Star1, 0.7f, 1},
                          {NodeDef::CrossbowTower1, Star::Star3, 0.6f, 1},
                          {NodeDef::Rocket1Tower1, Star::Star1, 1, 2},
                          {NodeDef::Rocket1Tower1, Star::Star5, 1, 4}};
    int x = 2;
    for (const Case& c : cases) {
        Build(c.kind, {{x, 13}}, c.star);
        ChrP1* t = TowerAt(x++, 13);
        ASSERT_NE(t, nullptr);
        Step();
        const TowerFigures::Values v = TowerFigures::Of(*t);
        EXPECT_FLOAT_EQ(v.range, t->attack_range);
        EXPECT_FLOAT_EQ(v.shots_per_second, 1 / t->attack_interval);
        // Armour is taken off each hit before the hits are added up: two hits of 30 after armour
        // every 0.5 seconds make 120 a second.
        EXPECT_NEAR(v.damage_per_second, GameState::CountDamage(t->attack, armor * c.armor_kept) * c.hits / t->attack_interval, 1e-3f)
            << ToInt(c.kind);
        EXPECT_EQ(v.exp_to_next, state().levelup_exp[1] * static_cast<int>(t->rarity));
        EXPECT_EQ(v.next_level, 2);
    }
    // Experience and kills move with play; the top level needs none.
    ChrP1* gun = TowerAt(2, 13);
    gun->AddExp(12);
    // The rarity factor is left out because it is 1 for this tower; 12 points gained lower the
    // need by 12.
    EXPECT_EQ(TowerFigures::Of(*gun).exp_to_next, state().levelup_exp[1] - 12);
    MaxLevel(2, 13);
    // A next level of 0 stands for none, and the text then carries the message for the top level.
    EXPECT_EQ(TowerFigures::Of(*gun).next_level, 0);
    EXPECT_NE(TowerFigures::Text(*gun).find(Text("detail_exp_max")), std::string::npos);
    EXPECT_TRUE(TowerFigures::Text(*TowerAt(9, 15)).empty()) << "a rock has no figures";
}

}  // namespace
}  // namespace td
