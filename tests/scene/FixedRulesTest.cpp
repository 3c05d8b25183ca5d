// The game's fixed rules in figures: the levels as they boot, the generated monsters of a round,
// rewards, prices, the wallet's start, the dispatch cadence and the end-of-run gems.
//
// These figures are the game's own rules, not tuning. This table is never edited to follow a
// data change: when a case fails, the data or the code is wrong, not the case. Balance is found
// in what the rules leave open (tower stats, the bot), never here.
#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/Animator.h"
#include "interaction/RandomCard.h"
#include "waves/NextDayView.h"

#include <functional>
#include <string>

namespace td {
namespace {

// The cases read the board through the fixture's accessors, from lambdas in a table.
class FixedRulesTest : public GameFixture {
public:
    using GameFixture::AdvanceTo;
    using GameFixture::cell;
    using GameFixture::clock;
    using GameFixture::counts;
    using GameFixture::days;
    using GameFixture::state;
    using GameFixture::wallet;

    // Rebuilds the whole fixture inside one running test, so that coins, entrances or hours
    // changed by one case don't reach the next. The calls stay paired with the framework's own:
    // its SetUp is matched by the first TearDown here, and the last SetUp here by its final
    // TearDown.
    void Fresh(int level) {
        TearDown();
        SetUp();
        Boot(level);
    }
    // The round serves twice, as the index of the generated monster and as the level it is given.
    // The level_ figures are read only after SetLevel has run with that round.
    ChrP2* RoundMonster(int round) {
        ChrP2* m = days().GetRoundObj(round)->GetComponent<ChrP2>();
        m->SetLevel(round);
        return m;
    }
    // Rocks and towers share one list, so the flag splits it in two: true counts the rocks, false
    // everything else. The two counts together make up the whole list.
    int PresetCount(bool rocks) {
        int n = 0;
        for (const ChrP1* t : board().GetChrP1s())
            if ((t->detail_def == NodeDef::RockTower) == rocks) ++n;
        return n;
    }
    // Every preset stands as tier 1 at star 1 and level 1.
    int PresetsNotTierOneStarOne() {
        // A preset that is off in several ways still counts once. The wanted result is 0, and an
        // empty board would give that too, so the rock and tower counts are checked by cases of
        // their own.
        int n = 0;
        for (const ChrP1* t : board().GetChrP1s())
            if (t->star != Star::Star1 || t->rarity != TowerRarity::Level1 || t->level != 1) ++n;
        return n;
    }
    // Entrances are matched by pointer against the full list, so the order in which a level opens
    // them doesn't matter. With the first and third in use the result is 1 | 4 = 5, written 0b101
    // in the table.
    int Starts() {
        int code = 0;  // one bit per entrance in use, in entrance order
        for (size_t i = 0; i < state().grid_start_prefab.size(); ++i)
            for (const AStarNode* s : state().grid_start)
                if (s == state().grid_start_prefab[i]) code |= 1 << i;
        return code;
    }
    // Pays out one made-up monster through the board's own death handling and returns what the
    // wallet gained. The reward depends on how many entrances are open, so the level's own set is
    // replaced first by the first `entrances` of the full list; the number must not exceed that
    // list's size.
    int KillCoins(MonsterType type, int level, size_t entrances) {
        state().grid_start.assign(state().grid_start_prefab.begin(),
                                  state().grid_start_prefab.begin() + static_cast<long>(entrances));
        ChrP2* m = world().CreateObject("monster", board().monster_p2_parent->transform())->AddComponent<ChrP2>();
        m->is_copy = true;
        m->monster_type = type;
        // Written straight to the field, without the SetLevel call that RoundMonster makes.
        m->level = level;
        // The wallet already holds the starting coins, so only the difference is the reward.
        const int before = wallet().GetCoin();
        board().MonsterDeath(m);
        return wallet().GetCoin() - before;
    }
    // Expects a freshly booted level, whose clock stands on day 1: day 10 adds 9 * 24 = 216 hours
    // and day 1 adds none. The boss count is set after the clock has moved, so whatever those
    // hours did to it is overwritten before the settlement reads it.
    int SettlementGems(int day, int bosses) {
        clock().AddHour((day - 1) * 24);
        state().boss_count = bosses;
        const int before = wallet().GetGem();
        days().GameSettlementShow();
        return wallet().GetGem() - before;
    }
};

// One table drives the whole test. Single figures are listed by hand, the per-level ones are
// appended from a second table, and then each case is run on a level booted just for it.
TEST_F(FixedRulesTest, TheGameFiguresAsGiven) {
    using Self = FixedRulesTest;
    // Counts, enum values, yes-or-no answers and speeds are all turned into a double, so one
    // comparison serves every row. The fixture is handed to `got` when the case runs, after the
    // boot, so nothing from an earlier scene is held in the table.
    struct Case {
        std::string what;
        int level;  // the level booted for the case
        std::function<double(Self&)> got;
        double want;
    };
    // Some rows need reading with care. The speed marked x100 is rounded to a whole number, so 162
    // stands for 1.62. The preview rows parse the text on the panel, which shows round 2 while the
    // level is on day 1. The three damage rows fit damage * 10 / (10 + armour): 90 through 20
    // gives 900 / 30 = 30.
    std::vector<Case> cases = {
        {"level 9 rocks", 9, [](Self& t) { return t.counts().GetRockCount(); }, 38},
        {"level 9 towers", 9, [](Self& t) { return t.counts().GetTowerCount(); }, 4},
        {"level 9 gauss at (3, 5)", 9, [](Self& t) { return ToInt(t.cell(3, 5).value); }, ToInt(NodeDef::GaussTower1)},
        {"level 6 opens only door 2", 6, [](Self& t) { return t.Starts(); }, 0b101},
        {"level 8 opens both doors", 8, [](Self& t) { return t.Starts(); }, 0b111},
        {"level 7 opens only door 1", 7, [](Self& t) { return t.Starts(); }, 0b011},
        {"level 10 opens both doors", 10, [](Self& t) { return t.Starts(); }, 0b111},
        {"level 10 rounds", 10, [](Self& t) { return t.state().finish_round; }, 999},
        {"level 2 rocket towers", 2,
         [](Self& t) { return int(t.cell(11, 5).value == NodeDef::Rocket1Tower1) + int(t.cell(12, 6).value == NodeDef::Rocket1Tower1); }, 2},
        {"level 6 mine at (12, 9)", 6, [](Self& t) { return ToInt(t.cell(12, 9).value); }, ToInt(NodeDef::MineTower1)},
        {"round-3 normal level_hp", 1, [](Self& t) { return t.RoundMonster(3)->level_hp; }, 130},
        {"round-3 normal level_armor", 1, [](Self& t) { return t.RoundMonster(3)->level_armor; }, 9},
        {"round-3 normal level_move_speed x100", 1, [](Self& t) { return std::lround(t.RoundMonster(3)->level_move_speed * 100); }, 162},
        {"round-3 normal level_attack", 1, [](Self& t) { return t.RoundMonster(3)->level_attack; }, 0},
        {"round-9 normal level_hp", 1, [](Self& t) { return t.RoundMonster(9)->level_hp; }, 460},
        {"round-9 normal level_armor", 1, [](Self& t) { return t.RoundMonster(9)->level_armor; }, 21},
        {"round-5 boss level_hp", 1, [](Self& t) { return t.RoundMonster(5)->level_hp; }, 1120},
        {"round-5 boss level_armor", 1, [](Self& t) { return t.RoundMonster(5)->level_armor; }, 13},
        {"round-5 boss is a boss", 1, [](Self& t) { return int(t.RoundMonster(5)->monster_type == MonsterType::Boss); }, 1},
        {"round-2 preview armour", 1, [](Self&) { return std::stod(NextDayView::Instance->txt_armor->text); }, 7},
        {"round-2 preview hit points", 1, [](Self&) { return std::stod(NextDayView::Instance->txt_hp->text); }, 75},
        {"round-2 preview speed", 1, [](Self&) { return std::stod(NextDayView::Instance->txt_move_speed->text); }, 1.61},
        {"normal L10 one entrance", 1, [](Self& t) { return t.KillCoins(MonsterType::Normal, 10, 1); }, 10},
        {"normal L10 two entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Normal, 10, 2); }, 7},
        {"normal L10 three entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Normal, 10, 3); }, 5},
        {"normal L0 three entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Normal, 0, 3); }, 3},
        {"elite L10 one entrance", 1, [](Self& t) { return t.KillCoins(MonsterType::Elites, 10, 1); }, 19},
        {"elite L10 three entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Elites, 10, 3); }, 6},
        {"boss L10 one entrance", 1, [](Self& t) { return t.KillCoins(MonsterType::Boss, 10, 1); }, 165},
        {"boss L10 two entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Boss, 10, 2); }, 130},
        {"boss L10 three entrances", 1, [](Self& t) { return t.KillCoins(MonsterType::Boss, 10, 3); }, 120},
        {"animal pays nothing", 1, [](Self& t) { return t.KillCoins(MonsterType::Animal, 10, 1); }, 0},
        {"start coins", 1, [](Self& t) { return t.wallet().GetCoin(); }, 300},
        {"start hearts", 1, [](Self& t) { return t.wallet().GetHeart(); }, 100},
        {"start rock cards", 1, [](Self& t) { return t.state().cards.at(NodeDef::RockTower); }, 5},
        {"card kinds in the inventory", 1, [](Self& t) { return double(t.state().cards.size()); }, 101},
        {"tower limit", 1, [](Self&) { return TowerCountManager::max_tower_count; }, 20},
        {"draw price", 1, [](Self&) { return RandomCard::kPrice; }, 100},
        {"cadence on day 1", 1, [](Self& t) { t.AdvanceTo(MTime(1, 11)); return t.days().dispatched_time_full; }, 2.1f},
        {"cadence on day 5", 1, [](Self& t) { t.clock().AddHour(4 * 24); return t.days().dispatched_time_full; }, 2.1f},
        {"cadence on day 6 is 1.9 or 1.3", 1,
         [](Self& t) {
             // Five days on from day 1 is day 6.
             t.clock().AddHour(5 * 24);
             const float c = t.days().dispatched_time_full;
             // Two cadences are allowed but a row holds one wanted number, so the answer is folded
             // into 1 or 0. The f suffixes matter: a float holding 1.9 never equals the double
             // 1.9.
             return double(c == 1.9f || c == 1.3f);
         },
         1},
        {"seconds an hour", 1, [](Self& t) { return t.clock().hour_cooling_full; }, 2},
        {"gems for day 10 and two bosses", 10, [](Self& t) { return t.SettlementGems(10, 2); }, 90 + 50},
        {"gems for day 1", 1, [](Self& t) { return t.SettlementGems(1, 0); }, 0},
        {"experience to level 2", 1, [](Self& t) { return t.state().levelup_exp[1]; }, 30},
        {"experience to level 6", 1, [](Self& t) { return t.state().levelup_exp[5]; }, 40},
        {"experience table's last", 1, [](Self& t) { return t.state().levelup_exp[10]; }, 50},
        {"damage 100 through 0", 1, [](Self&) { return GameState::CountDamage(100, 0); }, 100},
        {"damage 100 through 10", 1, [](Self&) { return GameState::CountDamage(100, 10); }, 50},
        {"damage 90 through 20", 1, [](Self&) { return GameState::CountDamage(90, 20); }, 30},
        {"merge price star 1", 1, [](Self&) { return GameState::GetUpgradeCoin(Star::Star1); }, 50},
        {"merge price star 5", 1, [](Self&) { return GameState::GetUpgradeCoin(Star::Star5); }, 200},
        {"merge price star 6", 1, [](Self&) { return GameState::GetUpgradeCoin(static_cast<Star>(6)); }, 0},
        {"rock unlock gems", 1, [](Self&) { return GameState::GetTowerUnlockGem(NodeDef::RockTower); }, 20},
        {"rock pay coins", 1, [](Self&) { return GameState::GetTowerPayCoin(NodeDef::RockTower); }, 20},
        {"tier-3 crossbow pay coins", 1, [](Self&) { return GameState::GetTowerPayCoin(NodeDef::CrossbowTower3); }, 41055},
        {"hammer 3 price", 1, [](Self&) { return GameState::GetTowerPayCoin(NodeDef::Hammer3); }, 3800},
    };
    // Every level's rounds, doors and presets: rocks and towers, all tier 1 at star 1.
    struct LevelRow {
        // `doors` uses the bit mask that Starts returns, with the lowest bit for the first
        // entrance.
        int level, rounds, doors, rocks, towers;
    } const levels[] = {
        {1, 5, 0b001, 23, 3},   {2, 5, 0b001, 8, 3},    {3, 10, 0b001, 8, 4},   {4, 10, 0b001, 10, 6},
        {5, 10, 0b001, 8, 5},   {6, 10, 0b101, 16, 16}, {7, 10, 0b011, 20, 8},  {8, 10, 0b111, 14, 5},
        {9, 10, 0b111, 38, 4},  {10, 999, 0b111, 8, 1},
    };
    // Each row becomes five cases. Level 6 adds 10 rounds, mask 5, 16 rocks, 16 towers and 0
    // presets off the starting tier. Some figures, such as level 10's 999 rounds, also stand in
    // the list above, so the two places must agree.
    for (const LevelRow& r : levels) {
        const std::string at = "level " + std::to_string(r.level) + " ";
        cases.push_back({at + "rounds", r.level, [](Self& t) { return t.state().finish_round; }, double(r.rounds)});
        // The mask is compared as a plain number, so a failure on level 7 shows 3 as the wanted
        // value, not 0b011.
        cases.push_back({at + "entrances", r.level, [](Self& t) { return t.Starts(); }, double(r.doors)});
        cases.push_back({at + "rocks", r.level, [](Self& t) { return t.PresetCount(true); }, double(r.rocks)});
        cases.push_back({at + "towers", r.level, [](Self& t) { return t.PresetCount(false); }, double(r.towers)});
        cases.push_back({at + "presets off tier 1 star 1", r.level, [](Self& t) { return t.PresetsNotTierOneStarOne(); }, 0});
    }
    // A failed expectation doesn't end the loop, so one run reports every figure that is off. The
    // trace also names the case for failures raised while the level is booting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.level);
        // The tolerance absorbs float rounding, which for 2.1 is around 1e-7, while a whole number
        // that is off by one still fails.
        EXPECT_NEAR(c.got(*this), c.want, 1e-4) << c.what;
    }
}

}  // namespace
}  // namespace td
