// The real game scene with a player's hand: taps on cells and buttons go through the event
// system, the floor surface and the UI buttons, as a mouse would deliver them.
//
//   class MyTest : public InteractionFixture {};
//   TEST_F(MyTest, Something) {
//       Boot(3);
//       Select(NodeDef::RockTower);
//       TapCell(8, 9);
//       EXPECT_EQ(cell(8, 9).value, NodeDef::RockTower);
//   }
#pragma once

#include "scene/GameFixture.h"

#include "board/FindPath.h"
#include "engine/Camera.h"
#include "engine/ui/EventSystem.h"
#include "characters/towers/ChrP1.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "runner/PlayerHand.h"
#include "screens/MessageBoxForm.h"

#include <algorithm>

namespace td {

class InteractionFixture : public GameFixture {
protected:
    void Boot(int level, uint64_t seed = 1) {
        GameFixture::Boot(level, seed);
        // Past the opening camera move and the first day's banner, which covers the board's middle.
        StepSeconds(5.0f);
    }

    PlayerHand& hand() { return hand_; }
    void TapCell(int x, int y) {
        std::string error;
        ASSERT_TRUE(hand_.TapCell(x, y, error)) << error;
    }
    // Taps the floor where it shows the world point (x, 0, z), on the board or off it.
    void TapWorld(float x, float z) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(x, 0, z));
        ASSERT_FALSE(EventSystem::IsPointerOverUI(Vector2(s.x, s.y))) << "under the interface at " << x << ", " << z;
        hand_.Tap(Vector2(s.x, s.y));
    }
    void Press(const std::string& button) {
        std::string error;
        ASSERT_TRUE(hand_.PressButton(button, error)) << error;
    }
    void Select(NodeDef kind) {
        std::string error;
        ASSERT_TRUE(hand_.SelectCard(kind, error)) << error;
    }
    // Cards gained as a draw gains them (the card bar opens the kind's tab).
    void GiveCards(NodeDef kind, int count) {
        for (int i = 0; i < count; ++i) BackpackPanelManager::Instance->AddCount(kind);
    }
    // The text of a table key in the current language, with {0} filled in.
    static std::string Text(const std::string& key, const std::string& arg0 = "") {
        return FormatText(LocalizationService::Instance->GetTextByKey(key), {arg0});
    }
    int Cards(NodeDef kind) { return state().cards[kind]; }
    ClickFloorBehavior Mode() { return state().click_floor_bhv; }

    ChrP1* TowerAt(int x, int y) { return cell(x, y).script.get(); }
    // Places `kind` at each cell without a card, as the level layouts do.
    void Build(NodeDef kind, std::initializer_list<std::pair<int, int>> cells, Star star = Star::Star1) {
        for (auto [x, y] : cells) board().AddItemP1(AStarNode(kind, x, y), 1, star);
    }
    // Brings a tower to level 10 through the experience a kill gives.
    void MaxLevel(int x, int y) {
        ChrP1* t = TowerAt(x, y);
        ASSERT_NE(t, nullptr);
        while (t->level < 10) t->AddExp(1000);
    }

    bool PromptShown() { return MessageBoxForm::Instance && MessageBoxForm::Instance->IsShown(); }
    std::string PromptText() { return MessageBoxForm::Instance->content->text; }
    void ClosePrompt() { Press("btn_close"); }

    // Every cell of the playing field that is empty.
    std::vector<std::pair<int, int>> EmptyCells() {
        std::vector<std::pair<int, int>> out;
        for (int x = 2; x <= 16; ++x)
            for (int y = 2; y <= 16; ++y)
                if (cell(x, y).value == NodeDef::Empty) out.push_back({x, y});
        return out;
    }

private:
    PlayerHand hand_{[this] { Step(); }};
};

}  // namespace td
