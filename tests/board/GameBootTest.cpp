// The level select and the built-in layouts: booting a level puts exactly its preset cells on
// the board with its rounds and doors; locked buttons do nothing; winning unlocks for good; a
// damaged layout file is refused with the entry named.
#include "scene/GameFixture.h"

#include "board/GameBoot.h"
#include "data/LevelLayouts.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "presentation/UIEventListener.h"
#include "core/DialogRect.h"

#include <map>

namespace td {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The expected outcome of booting one level. ExpectBoard compares level with the current
// checkpoint, max_round with the finishing round, and the two door flags with the list of start
// cells. The map groups coordinates by kind, so a cell must appear under one kind only.
struct Preset {
    int level, max_round;
    bool door1, door2;
    std::map<NodeDef, Cells> cells;
};

// 16 rocks and 16 other pieces (10 mines, 5 tesla towers, 1 crystal tower), 32 in all, which is
// also the sixth entry of presets in EveryLevelBootsWithItsRounds. Keep the two in step when the
// layout changes.
const Preset kLevel6 = {6, 10, false, true, {
    {NodeDef::RockTower, {{2, 9}, {3, 9}, {3, 16}, {4, 15}, {7, 15}, {8, 15}, {9, 2}, {9, 3}, {9, 15}, {10, 15},
                          {11, 15}, {12, 14}, {13, 13}, {14, 12}, {15, 11}, {16, 10}}},
    {NodeDef::MineTower1, {{9, 10}, {9, 11}, {10, 9}, {10, 10}, {10, 11}, {11, 8}, {11, 9}, {11, 10}, {12, 8}, {12, 9}}},
    {NodeDef::TeslaTower1, {{5, 14}, {6, 13}, {7, 12}, {8, 14}, {9, 13}}},
    {NodeDef::CrystalTower1, {{9, 14}}},
}};

// 38 rocks and 4 gauss towers make the 42 that EveryLevelBootsWithItsRounds expects for level 9.
const Preset kLevel9 = {9, 10, true, true, {
    {NodeDef::RockTower, {{3, 4}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 14}, {4, 3},
                          {4, 15}, {5, 3}, {5, 15}, {6, 3}, {6, 16}, {7, 3}, {8, 3}, {8, 15}, {9, 3}, {9, 15},
                          {10, 15}, {11, 15}, {12, 2}, {12, 4}, {12, 5}, {12, 6}, {12, 15}, {13, 7}, {13, 15},
                          {14, 7}, {14, 15}, {15, 8}, {15, 9}, {15, 10}, {15, 11}, {15, 12}, {15, 13}, {15, 14}}},
    {NodeDef::GaussTower1, {{3, 5}, {3, 13}, {10, 3}, {12, 3}}},
}};

class GameBootTest : public GameFixture {
protected:
    // Every cell of the playing field holds the preset, or is empty.
    void ExpectBoard(const Preset& p) {
        // The preset turned inside out, from cell to kind, so that the scan below can ask of each
        // cell whether something belongs there. Whatever is not a rock counts as a tower, mines
        // included.
        std::map<std::pair<int, int>, NodeDef> want;
        size_t rocks = 0, towers = 0;
        for (const auto& [kind, cells] : p.cells)
            for (auto c : cells) {
                want[c] = kind;
                (kind == NodeDef::RockTower ? rocks : towers) += 1;
            }
        // Only columns and rows 2 to 16 are scanned. The door cells at (5, 18), (0, 7) and (18,
        // 11) lie outside and are checked through grid_start at the end.
        for (int x = 2; x <= 16; ++x)
            for (int y = 2; y <= 16; ++y) {
                auto it = want.find({x, y});
                if (it == want.end()) {
                    // A cell without a preset may still carry a marker: the corridor cells that
                    // forbid building and the end cell are as good as empty here.
                    EXPECT_TRUE(cell(x, y).value == NodeDef::Empty || cell(x, y).value == NodeDef::DoNotPlace ||
                                cell(x, y).value == NodeDef::End)
                        << "(" << x << ", " << y << ") holds " << NodeDefName(cell(x, y).value);
                    continue;
                }
                EXPECT_EQ(cell(x, y).value, it->second) << "(" << x << ", " << y << ")";
                ChrP1* t = cell(x, y).script.get();
                // A failed ASSERT leaves ExpectBoard at once, before the null pointer is used, but
                // the calling test carries on.
                ASSERT_NE(t, nullptr) << "(" << x << ", " << y << ") has no tower";
                EXPECT_EQ(t->detail_def, it->second);
                EXPECT_EQ(t->star, Star::Star1);
                EXPECT_EQ(t->level, 1);
                EXPECT_EQ(t->point, (BoardCell{x, y}));
            }
        // The scan proves that each wanted piece is there; this total proves that the board's list
        // has no extra one, such as a leftover or a piece registered twice.
        EXPECT_EQ(board().GetChrP1s().size(), rocks + towers);
        EXPECT_EQ(counts().GetRockCount(), static_cast<int>(rocks));
        EXPECT_EQ(counts().GetTowerCount(), static_cast<int>(towers));
        EXPECT_EQ(state().finish_round, p.max_round);
        EXPECT_EQ(state().checkpoint, p.level);
        // The vectors compare addresses and order: the bottom entrance first, then door1, then
        // door2. Level 6 therefore expects (5, 18) followed by (18, 11), and the entries must be
        // the board's own cells, not copies.
        std::vector<AStarNode*> starts{&cell(5, 18)};
        if (p.door1) starts.push_back(&cell(0, 7));
        if (p.door2) starts.push_back(&cell(18, 11));
        EXPECT_EQ(state().grid_start, starts);
    }
};

TEST_F(GameBootTest, LevelSixPresetsAndItsOneSideDoor) {
    Boot(6);
    ExpectBoard(kLevel6);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(IsDialogShown(GameBoot::Instance->gameObject()));
}

TEST_F(GameBootTest, LevelNinePresetsAndBothDoors) {
    Boot(9);
    ExpectBoard(kLevel9);
}

TEST_F(GameBootTest, EveryLevelBootsWithItsRounds) {
    // Both tables are indexed by level - 1. Level 10 is the one with 999 rounds.
    const int rounds[] = {5, 5, 10, 10, 10, 10, 10, 10, 10, 999};
    const size_t presets[] = {26, 11, 12, 16, 13, 32, 28, 19, 42, 9};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        if (level == 1) {
            Boot(1);
        } else {
            // Levels 2 to 10 are booted over the level before them in the same world, so the
            // counts also show that the old pieces are gone: level 10 must end with 9 although
            // level 9 left 42.
            const LevelLayout* L = GameBoot::Instance->LayoutOfLevel(level);
            ASSERT_NE(L, nullptr);
            GameBoot::Instance->BootCheckPoint(L->routine, level);
            Step();
        }
        EXPECT_EQ(state().finish_round, rounds[level - 1]);
        EXPECT_EQ(board().GetChrP1s().size(), presets[level - 1]);
        // No monster may be on the board yet, and the clock has to be back at day 1, hour 8, after
        // each boot.
        EXPECT_TRUE(board().GetChrP2s().empty());
        EXPECT_EQ(clock().GetTime(), MTime(1, 8));
    }
}

TEST_F(GameBootTest, LockedButtonsDoNothingAndWinsUnlockForGood) {
    Boot(1);
    GameBoot& boot = *GameBoot::Instance;
    ASSERT_EQ(boot.checkpoints_event.size(), 10u);
    PointerEventData click;
    // Calls the button's click handler directly. Levels count from 1 and the list from 0, so level
    // 3 is entry 2, as it is in checkpoints_lock.
    auto press = [&](int level) { boot.checkpoints_event[static_cast<size_t>(level - 1)]->OnPointerClick(click); };
    press(3);  // locked on a fresh record
    EXPECT_EQ(state().checkpoint, 1);
    EXPECT_TRUE(boot.checkpoints_lock[2]->activeSelf());
    // Level 10 is open even on a fresh record. Moving there first also makes the later press(3) a
    // visible change of checkpoint.
    press(10);
    EXPECT_EQ(state().checkpoint, 10);
    // Unlocking must do both halves: set the saved flag and hide the lock object. The same press
    // that was ignored above then works.
    boot.SetActiveCheckPoint(3);
    EXPECT_TRUE(state().saveJson.checkpoint3);
    EXPECT_FALSE(boot.checkpoints_lock[2]->activeSelf());
    press(3);
    EXPECT_EQ(state().checkpoint, 3);
    // Levels 0 and 11 are just outside the range of 1 to 10, so unlocking them must leave the
    // whole saved record as it was.
    const SaveJson before = state().saveJson;
    boot.SetActiveCheckPoint(0);
    boot.SetActiveCheckPoint(11);
    EXPECT_EQ(state().saveJson, before);
    // The other way in: the handler is given the button object itself and has to find the level
    // from it.
    boot.BtnOnClick(boot.checkpoints[0].get());
    EXPECT_EQ(state().checkpoint, 1);
}

TEST(LevelLayoutsTest, DamagedEntriesAreNamed) {
    // Each text has one fault, and names is the part of the message that must point at it. A door
    // given as 0 is refused because it is not a boolean, and Hammer1 is refused although it is a
    // NodeDef kind.
    struct Case {
        const char* json;
        const char* names;
    } const cases[] = {
        {"[]", "levels"},
        {R"({"levels": [{"level": 11, "routine": 1, "max_round": 5, "door1": false, "door2": false, "cells": {}}]})", "levels[0].level"},
        {R"({"levels": [{"level": 2, "routine": 1, "max_round": 5, "door1": 0, "door2": false, "cells": {}}]})", "levels[0].door1"},
        {R"({"levels": [{"level": 2, "routine": 1, "max_round": 5, "door1": false, "door2": false, "cells": {"Hammer1": [[3, 3]]}}]})", "level 2.cells: \"Hammer1\""},
        {R"({"levels": [{"level": 2, "routine": 1, "max_round": 5, "door1": false, "door2": false, "cells": {"RockTower": [[5, 16]]}}]})", "(5, 16)"},
        {R"({"levels": [{"level": 2, "routine": 1, "max_round": 5, "door1": false, "door2": false, "cells": {"RockTower": [[3, 3]], "AcidTower1": [[3, 3]]}}]})", "listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelLayouts::Parse(c.json, error)) << c.json;
        // Only a substring is required, so the rest of the wording can change freely.
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace td
