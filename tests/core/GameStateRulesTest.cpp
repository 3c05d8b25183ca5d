// The game-state service's tables and helpers: armour, prices, rectangles, the card inventory
// and the delayed call.
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

// Pins the numbers and rules that the game-state service hands to the rest of the game. The first
// tests call its static functions against tables written out by hand, including values outside the
// tables, and need no world. The later ones build a GameState inside a World through a fixture
// that opens an in-memory store first, then check defaults, survival of a scene change and the
// delayed call. Time moves only when a test calls Step, so delays can be counted in frames.
TEST(GameStateRules, CountDamage) {
    struct Case {
        float damage, armor, left;
    };
    // The share removed is armor / (armor + 10): armour 10 halves 100 to 50, armour 20 takes two
    // thirds of 90 and leaves 30, and armour 3 takes 3/13 of 7.
    const Case cases[] = {{100, 0, 100}, {100, 10, 50}, {90, 20, 30}, {0, 5, 0}, {7, 3, 7 - (3.0f / 13.0f) * 7}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameState::CountDamage(c.damage, c.armor), c.left) << c.damage << " " << c.armor;
}

TEST(GameStateRules, UpgradeCoinByStar) {
    // Indexed by the star's number. Zero and six stand just outside the priced range of one to
    // five and must cost nothing, as must -1 below.
    const int expected[] = {0, 50, 70, 100, 150, 200, 0};
    for (int s = 0; s <= 6; ++s) EXPECT_EQ(GameState::GetUpgradeCoin(static_cast<Star>(s)), expected[s]) << s;
    EXPECT_EQ(GameState::GetUpgradeCoin(static_cast<Star>(-1)), 0);
}

TEST(GameStateRules, UnlockAndPayPricesForEveryValue) {
    struct Row {
        NodeDef base;
        int gem[3], coin[3];
    };
    // The two price lists are tied together: the first coin price equals the gem price, the second
    // is 1500 higher and the third 39800 higher. For the acid tower that is 100 and 100, 330 and
    // 1830, 1520 and 41320. A changed gem price therefore usually means a changed coin price.
    const Row rows[] = {
        {NodeDef::AcidTower1, {100, 330, 1520}, {100, 1830, 41320}},
        {NodeDef::CrossbowTower1, {80, 265, 1255}, {80, 1765, 41055}},
        {NodeDef::MortarTower1, {110, 365, 1650}, {110, 1865, 41450}},
        {NodeDef::GatlingTower1, {85, 280, 1320}, {85, 1780, 41120}},
        {NodeDef::MineTower1, {40, 135, 730}, {40, 1635, 40530}},
        {NodeDef::GaussTower1, {130, 430, 1920}, {130, 1930, 41720}},
        {NodeDef::PlasmaTower1, {150, 495, 2180}, {150, 1995, 41980}},
        {NodeDef::TeslaTower1, {105, 345, 1585}, {105, 1845, 41385}},
        {NodeDef::Rocket1Tower1, {180, 595, 2575}, {180, 2095, 42375}},
        {NodeDef::RadarTower1, {60, 195, 990}, {60, 1695, 40790}},
        {NodeDef::CrystalTower1, {70, 230, 1125}, {70, 1730, 40925}},
    };
    std::map<int, std::pair<int, int>> expected;  // value -> (gem, coin)
    for (const Row& r : rows)
        for (int t = 0; t < 3; ++t) expected[ToInt(r.base) + t] = {r.gem[t], r.coin[t]};
    expected[106] = {20, 20};
    expected[107] = {2300, 2300};
    expected[108] = {4700, 4700};
    expected[109] = {3800, 3800};
    // Runs past both ends of the table and through its gaps, so a value without a row must cost
    // zero in both currencies.
    for (int v = -1; v <= 256; ++v) {
        auto it = expected.find(v);
        auto want = it == expected.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(GameState::GetTowerUnlockGem(static_cast<NodeDef>(v)), want.first) << v;
        EXPECT_EQ(GameState::GetTowerPayCoin(static_cast<NodeDef>(v)), want.second) << v;
    }
}

TEST(GameStateRules, RectanglesOverlapOrTouchWithEndsInAnyOrder) {
    struct Case {
        float a[4], b[4];  // x1, x2, y1, y2
        bool hit;
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, {1, 2, 0, 1}, true},      // touching edges
        {{0, 1, 0, 1}, {1.5f, 2, 0, 1}, false},  // a gap in x
        {{0, 1, 0, 1}, {0.2f, 0.4f, 0.2f, 0.4f}, true},  // one inside the other
        {{0, 1, 0, 1}, {0, 1, 1.01f, 3}, false},          // a gap in y only
        {{0, 1, 0, 1}, {1, 2, 1, 2}, true},               // touching corners
    };
    // The four low bits of flips each swap the ends of one interval, which covers all 16 ways of
    // giving the same two rectangles. The answer must not change.
    for (const Case& c : cases)
        for (int flips = 0; flips < 16; ++flips) {
            // Fresh copies for each combination, so swaps do not carry over into the next one.
            float a[4] = {c.a[0], c.a[1], c.a[2], c.a[3]}, b[4] = {c.b[0], c.b[1], c.b[2], c.b[3]};
            if (flips & 1) std::swap(a[0], a[1]);
            if (flips & 2) std::swap(a[2], a[3]);
            if (flips & 4) std::swap(b[0], b[1]);
            if (flips & 8) std::swap(b[2], b[3]);
            EXPECT_EQ(GameState::is_rect_intersect(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]), c.hit)
                << "case " << (&c - cases) << " flips " << flips;
        }
}

// The store is in memory before the service is made, so nothing touches the player's own.
struct QuietMemoryStore {
    QuietMemoryStore() {
        Prefs::OpenInMemory();
        Log::SetQuiet(true);
    }
};

class GameStateWorld : public ::testing::Test {
protected:
    // Declared before world, so the store is open before any service exists and members are
    // destroyed in the opposite order.
    QuietMemoryStore store;
    World world;
    GameState* state = world.CreateObject("GameState")->AddComponent<GameState>();
};

TEST_F(GameStateWorld, DefaultsAndInventoryReset) {
    EXPECT_EQ(state->ad_channel, AdChannel::TapTap);
    EXPECT_EQ(state->click_floor_bhv, ClickFloorBehavior::AddItem);
    EXPECT_EQ(state->camera_rect, (Rect{2, 0.5f, 6, 11}));
    EXPECT_EQ(state->levelup_exp, (std::array<int, 11>{0, 30, 30, 30, 30, 40, 40, 40, 40, 40, 50}));
    EXPECT_EQ(state->finish_round, 10);
    EXPECT_EQ(state->checkpoint, 1);
    EXPECT_EQ(state->game_layout[3][17].x, 3);
    EXPECT_EQ(state->game_layout[3][17].y, 17);

    // Fills the cards with a value that no reset leaves behind, so a card the reset missed shows
    // up as 9.
    for (auto& [def, n] : state->cards) n = 9;
    state->cards[static_cast<NodeDef>(5)] = 1;  // not a card key; a reset drops it
    state->ResetState();
    state->cards.erase(static_cast<NodeDef>(5));
    ASSERT_EQ(state->cards.size(), 101u);
    EXPECT_EQ(state->cards.begin()->first, NodeDef::AcidTower1);
    EXPECT_EQ(state->cards.rbegin()->first, NodeDef::Hammer3);
    // The rock tower is the one card a new run starts with, five of them.
    for (auto& [def, n] : state->cards) EXPECT_EQ(n, def == NodeDef::RockTower ? 5 : 0) << ToInt(def);
}

TEST_F(GameStateWorld, SurvivesSceneChanges) {
    world.RegisterScene("main2", [](World& w) { w.CreateObject("board"); });
    world.CreateObject("menu");
    ASSERT_TRUE(world.LoadSceneNow("main2"));
    EXPECT_EQ(GameState::Instance.get(), state);
    EXPECT_EQ(world.Find("GameState"), state->gameObject());
    EXPECT_EQ(world.Find("menu"), nullptr);
}

namespace {
class Host : public Component {
    COMPONENT(Host)
public:
    int* calls = nullptr;
    void Begin(float delay) {
        // Copies the pointer so that the lambda captures the test's counter and not this
        // component, which may be destroyed while the call is pending.
        int* c = calls;
        StartCoroutine(GameState::Invoke_Method([c] { ++*c; }, delay));
    }
};
}  // namespace

TEST_F(GameStateWorld, DelayedCallWaitsGameTimeAndRunsOnce) {
    int calls = 0;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    host->calls = &calls;
    host->Begin(1.0f);
    // 30 frames make 0.5 s of the 1 s delay. The 29 after the pause bring it to 59/60 s, still too
    // early, and three more pass the mark with a little room for rounding. The last 120 show that
    // the call does not repeat.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    world.time.scale = 0;  // paused: however long, nothing happens
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    world.time.scale = 1;
    for (int i = 0; i < 29; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameStateWorld, DelayedCallOfADestroyedComponentNeverRuns) {
    int calls = 0;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    host->calls = &calls;
    host->Begin(0.5f);
    world.Step(0.25f);
    // Destroyed at 0.25 s, half way through the delay. The ten steps that follow add 2.5 s, far
    // beyond the 0.5 s at which the call was due.
    world.Destroy(host->gameObject());
    for (int i = 0; i < 10; ++i) world.Step(0.25f);
    EXPECT_EQ(calls, 0);
}
