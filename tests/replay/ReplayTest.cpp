// Runs kept as their inputs: a recorded run played again ends in the same state, tick for tick,
// whether it is played one tick per step (headless) or paced by the window's frames at any
// speed and frame rate; damaged records are refused with their reason.
#include "replay/HeadlessTest.h"

#include "board/GameBoot.h"
#include "bot/BotPlayer.h"
#include "core/GameState.h"
#include "engine/Device.h"
#include "engine/FramePacer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStore.h"
#include "replay/RunCheck.h"
#include "runner/ReplayViewer.h"
#include "scene/GameScene.h"
#include "runner/LevelRunner.h"
#include "runner/PlayerHand.h"
#include "engine/ui/RectTransform.h"
#include "waves/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace td {
namespace {

class ReplayTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        path_ = (std::filesystem::temp_directory_path() /
                 ("td_replay_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        HeadlessTest::TearDown();
    }

    // Plays `level` for `ticks` ticks while recording it: `act(tick, hand)` before each tick
    // may play as a person would. Returns the state hash at the end.
    using Act = std::function<void(int64_t tick, PlayerHand& hand)>;
    uint64_t Record(int level, uint64_t seed, int64_t ticks, bool bot, const Act& act = nullptr) {
        Prefs::DeleteAll();
        World world;
        world.SetDrawn(false);
        ReplayRecorder recorder(world, {"", path_, seed});
        LevelRunner run(world, level, seed);
        EXPECT_TRUE(recorder.recording());
        if (bot) BotPlayer::Join(world);
        int64_t done = 0;
        auto step = [&] {
            recorder.BeforeTick();
            run.Step();
            Input::NewFrame();
            ++done;
        };
        PlayerHand hand(step);
        while (done < ticks) {
            if (act) act(done, hand);
            step();
        }
        recorder.Finish();
        return run.StateHash();
    }

    Replay Load() {
        std::string error;
        std::optional<Replay> r = LoadReplay(path_, error);
        EXPECT_TRUE(r) << error;
        return r ? *r : Replay{};
    }

    // Plays the record back; `frame_seconds(i)` gives the real time of drawn frame i, or
    // none for one tick per step. Returns the state hash at the recorded end.
    uint64_t Play(const Replay& replay, float speed = 1, std::function<double(int)> frame_seconds = nullptr) {
        Prefs::DeleteAll();
        World world;
        world.SetDrawn(false);
        LevelRunner run(world, replay.start.level, replay.start.seed, false);
        ReplayPlayer player(world, replay);
        std::string error;
        EXPECT_TRUE(player.Begin(error)) << error;
        FramePacer pacer;
        for (int frame = 0; !player.done(); ++frame) {
            if (!frame_seconds) {
                player.BeforeTick();
                run.Step();
                continue;
            }
            world.time.speed = speed;
            const int64_t last = world.time.frame + (player.last_tick() - player.tick());
            StepFrame(world, pacer, frame_seconds(frame), [&] { player.BeforeTick(); }, nullptr, last);
        }
        EXPECT_EQ(player.failure(), "");
        EXPECT_EQ(player.tick(), player.last_tick());
        return RunCheck::StateHash();
    }

    std::string path_;
};

// A person's session: draws, then places what was drawn, pauses with Space and resumes.
void PersonPlays(int64_t tick, PlayerHand& hand) {
    std::string error;
    if (tick == 400 || tick == 900 || tick == 1500) hand.PressButton("btn_draw", error);
    if (tick == 1000) Input::SetKey(Key::Space, true);  // pause
    if (tick == 1001) Input::SetKey(Key::Space, false);
    if (tick == 1200) Input::SetKey(Key::Space, true);  // and on again
    if (tick == 1201) Input::SetKey(Key::Space, false);
    if (tick == 1300 || tick == 1700)
        for (NodeDef kind : {NodeDef::CrossbowTower1, NodeDef::GatlingTower1, NodeDef::RockTower, NodeDef::MortarTower1})
            if (GameState::Instance->cards[kind] > 0 && hand.SelectCard(kind, error)) {
                hand.TapCell(tick == 1300 ? 8 : 10, 9, error);
                break;
            }
}

TEST_F(ReplayTest, ARecordedRunPlaysBackToTheSameState) {
    struct Case {
        int level;
        uint64_t seed;
        int64_t ticks;
        bool bot;
        bool person;
    };
    const Case cases[] = {
        {1, 1, 6000, true, false},   // the bot through the tutorial
        {6, 3, 9000, true, false},
        {9, 2, 7000, true, false},
        {3, 5, 2400, false, true},   // taps, draws, a card placed, a pause
        {10, 1, 3000, false, false}, // nobody at the controls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const uint64_t recorded = Record(c.level, c.seed, c.ticks, c.bot, c.person ? Act(PersonPlays) : nullptr);
        const Replay replay = Load();
        ASSERT_TRUE(replay.end);
        EXPECT_EQ(replay.end->tick, c.ticks);
        EXPECT_EQ(replay.end->hash, recorded);
        if (c.bot || c.person) {
            EXPECT_FALSE(replay.actions.empty());
        }
        EXPECT_EQ(Play(replay), recorded);
    }
}

TEST_F(ReplayTest, TheWindowsFramesGiveTheSameGameAtAnySpeedAndFrameRate) {
    const uint64_t recorded = Record(3, 5, 2400, false, PersonPlays);
    const Replay replay = Load();
    // The session clicked buttons and cards, tapped the floor and pressed keys.
    std::set<ReplayAction::Kind> kinds;
    for (const ReplayAction& a : replay.actions) kinds.insert(a.kind);
    EXPECT_EQ(kinds, (std::set<ReplayAction::Kind>{ReplayAction::Kind::Button, ReplayAction::Kind::Floor, ReplayAction::Kind::Key}));
    struct Pace {
        const char* name;
        float speed;
        std::function<double(int)> seconds;
    };
    const Pace paces[] = {
        {"x1 at 60 Hz", 1, [](int) { return 1.0 / 60; }},
        {"x1 at 144 Hz", 1, [](int) { return 1.0 / 144; }},
        {"x3 at 30 Hz", 3, [](int) { return 1.0 / 30; }},
        {"x3, uneven frames of 4 to 90 ms", 3, [](int i) { return 0.004 + 0.086 * ((i * 7919) % 13) / 12.0; }},
        {"x2 at 10 Hz", 2, [](int) { return 0.1; }},
        {"x8, a stalled machine", 8, [](int i) { return i % 50 == 0 ? 2.0 : 1.0 / 20; }},
    };
    for (const Pace& p : paces) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Play(replay, p.speed, p.seconds), recorded);
    }
}

TEST_F(ReplayTest, ARunBootedFromTheLevelSelectPlaysBack) {
    // As in the window: the level select waits a while (real time moves on),
    // then a tap on the level's button boots the run in the middle of a frame's input.
    uint64_t recorded = 0;
    {
        World world;
        world.SetDrawn(false);
        ReplayRecorder recorder(world, {"", path_, 9});
        LevelRunner run(world, 1, 9, /*boot_now=*/false);
        auto step = [&] {
            recorder.BeforeTick();
            run.Step();
        };
        PlayerHand hand(step);
        for (int i = 0; i < 337; ++i) step();
        GameBoot::Instance->SetActiveCheckPoint(3);  // a level the player has opened
        GameObject* level = world.Find("b3");
        ASSERT_NE(level, nullptr);
        const Rect r = level->GetComponent<RectTransform>()->GetScreenRect();
        hand.Tap(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        ASSERT_TRUE(recorder.recording());
        std::string error;
        for (int i = 0; i < 2500; ++i) {
            if (i == 600) {
                EXPECT_TRUE(hand.PressButton("btn_draw", error)) << error;
            }
            step();
        }
        recorder.Finish();
        recorded = run.StateHash();
    }
    const Replay replay = Load();
    EXPECT_TRUE(replay.start.boot_in_input);
    EXPECT_GT(replay.start.realtime, 5.0);
    EXPECT_NE(std::find(replay.start.unlocked.begin(), replay.start.unlocked.end(), "checkpoint3"), replay.start.unlocked.end());
    EXPECT_EQ(Play(replay), recorded);
    EXPECT_EQ(Play(replay, 3, [](int) { return 1.0 / 24; }), recorded);
}

TEST_F(ReplayTest, ARunStartedStraightIntoItsLevelPlaysBack) {
    // --level N in the window: the level's own scene boots it on its first frame.
    uint64_t recorded = 0;
    {
        World world;
        world.SetDrawn(false);
        ReplayRecorder recorder(world, {"", path_, 4});
        world.random.Seed(4);
        GameScene::Register(world);
        world.LoadSceneNow("level7");
        for (int i = 0; i < 3000; ++i) {
            recorder.BeforeTick();
            world.Step(FramePacer::kTick);
        }
        ASSERT_TRUE(recorder.recording());
        recorder.Finish();
        recorded = RunCheck::StateHash();
    }
    const Replay replay = Load();
    EXPECT_EQ(replay.start.level, 7);
    EXPECT_TRUE(replay.start.boot_in_input);
    EXPECT_EQ(Play(replay), recorded);
}

TEST_F(ReplayTest, SeekingBackAndForthReachesTheStatesOfPlayingStraight) {
    Record(6, 2, 4000, true);
    const Replay replay = Load();
    // The states of a straight play at the ticks the watcher will seek to.
    const int64_t marks[] = {3500, 900, 2000, 4000};
    std::map<int64_t, uint64_t> straight;
    {
        World world;
        world.SetDrawn(false);
        ReplayViewer viewer(world, replay);
        std::string error;
        ASSERT_TRUE(viewer.Start(error)) << error;
        while (!viewer.player().done()) {
            viewer.player().BeforeTick();
            world.Step(FramePacer::kTick);
            straight[viewer.player().tick()] = RunCheck::StateHash();
        }
    }
    World world;  // drawn, as the window's
    ReplayViewer viewer(world, replay);
    std::string error;
    ASSERT_TRUE(viewer.Start(error)) << error;
    for (int64_t mark : marks) {
        SCOPED_TRACE(mark);
        viewer.SeekTo(mark);
        EXPECT_EQ(viewer.player().tick(), mark);
        EXPECT_EQ(RunCheck::StateHash(), straight[mark]);
        EXPECT_TRUE(world.drawn());
    }
    // And it plays on from a seek as from the start.
    viewer.SeekTo(2000);
    for (int i = 0; i < 300; ++i) {
        viewer.player().BeforeTick();
        world.Step(FramePacer::kTick);
    }
    EXPECT_EQ(RunCheck::StateHash(), straight[2300]);
}

TEST(FramePacer, TicksFollowRealTimeAndSpeedWithinTheCap) {
    struct Case {
        double frame;
        float speed;
        bool paused;
        int frames;
        int64_t ticks;  // over all frames
    };
    const Case cases[] = {
        {1.0 / 60, 1, false, 60, 60},  {1.0 / 144, 1, false, 144, 60}, {1.0 / 30, 3, false, 30, 180},
        {0.1, 2, false, 10, 120},      {1.0 / 60, 3, true, 60, 60},    // a pause ticks at x1, no game time
        {0.25, 1, false, 4, 60},       // a slow machine: 15 ticks a frame, the cap
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        int64_t ticks = 0;
        for (int i = 0; i < c.frames; ++i) ticks += pacer.TicksFor(c.frame, c.speed, c.paused);
        EXPECT_NEAR(static_cast<double>(ticks), static_cast<double>(c.ticks), 1.0) << c.frame << " x" << c.speed;
        EXPECT_EQ(pacer.dropped_ticks(), 0);
    }
    // A stall gives at most the cap, and the game slows down rather than jumping ahead.
    FramePacer pacer;
    EXPECT_EQ(pacer.TicksFor(2.0, 3, false), FramePacer::MaxTicks(3));
    EXPECT_GT(pacer.dropped_ticks(), 0);
    for (int i = 0; i < 40; ++i) pacer.TicksFor(1.0, 1, false);
    EXPECT_TRUE(pacer.falling_behind());
    for (int i = 0; i < 200; ++i) pacer.TicksFor(1.0 / 60, 1, false);
    EXPECT_FALSE(pacer.falling_behind());
    // A key press in a frame too short for a tick still gets its tick.
    FramePacer quick;
    EXPECT_EQ(quick.TicksFor(0.001, 1, false, true), 1);
}

// A whole record of a short run, as the recorder writes one.
const char* const kGoodRecord =
    "towerdefense replay 1\ngame 0.1.0\nlevel 6\nseed 1\nmixed_waves 0\ngems 400\nunlocked Hammer1 Tow_Rock\n"
    "boot between\nclock 1.111112p-6 1.111112p-6\nrandom 1 2 3 4\nstarted 2026-12-25T06:06:50Z\nactions\n"
    "120+ button Canvas#0/actions#0/btn_draw#0\n130 floor Board#0/floor#0 1p+2 0p+0 1.2p+3\n140 key Space\n"
    "300 at 1 9\nend 7771 running 4 b13ce687d0303f56\n";

TEST(ReplayFile, DamagedRecordsAreRefusedWithTheirReason) {
    const std::string good = kGoodRecord;
    std::string error;
    std::optional<Replay> r = ParseReplay(good, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->start.level, 6);
    EXPECT_EQ(r->actions.size(), 3u);
    EXPECT_TRUE(r->actions[0].in_steps);
    EXPECT_EQ(r->actions[1].point, Vector3(4, 0, 9));
    EXPECT_EQ(r->end->hash, 0xb13ce687d0303f56ull);
    // What is written reads back as it was.
    std::string text = ReplayHeaderText(r->start);
    for (const ReplayAction& a : r->actions) text += ReplayActionLine(a);
    text += ReplayEndLine(*r->end);
    std::optional<Replay> again = ParseReplay(text, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(ReplayActionLine(again->actions[1]), ReplayActionLine(r->actions[1]));
    EXPECT_EQ(again->start.random, r->start.random);

    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Bad {
        std::string text;
        const char* reason;
    };
    const Bad bad[] = {
        {"", "empty"},
        {"PK not a replay\n", "not a replay"},
        {replace("replay 1", "replay 2"), "format 2, this game reads format 1"},
        {good.substr(0, good.size() - 10), "cut short"},
        {good.substr(0, good.find("random")), "cut short before \"random\""},
        {replace("level 6", "level 11"), "level"},
        {replace("140 key", "100 key"), "backwards"},
        {replace("Canvas#0/actions#0/btn_draw#0", "Canvas/btn_draw"), "path"},
        {replace("1.2p+3", "nan"), "floor tap"},
        {replace("end 7771", "end x"), "end line"},
        {good + "500 key A\n", "follows the end"},
        {replace("300 at", "300 jump"), "unknown action"},
        {replace("gems 400", std::string("gems 4\x01") + "0"), "binary"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(ParseReplay(b.text, error)) << b.reason;
        EXPECT_NE(error.find(b.reason), std::string::npos) << "got: " << error;
    }
    // Resuming after a crash takes a record up to its last whole line.
    std::optional<Replay> cut = ParseReplay(good.substr(0, good.find("140 key") + 5), error, true);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->actions.size(), 2u);
    EXPECT_FALSE(cut->end);
}

TEST(ReplayStore, AnOpenedFileIsKeptByTheStartOfItsRunAndADamagedOneRemoved) {
    namespace fs = std::filesystem;
    Prefs::OpenInMemory();
    Prefs::DeleteAll();
    std::error_code ec;
    fs::create_directories(ReplayStore::Folder(), ec);
    const std::string inbox = ReplayStore::Folder() + "/opened";
    auto put = [&](const std::string& text) { std::ofstream(inbox, std::ios::binary) << text; };
    std::string error;

    put(kGoodRecord);
    const std::string kept = ReplayStore::Import(inbox, error);
    EXPECT_EQ(fs::path(kept).filename(), "20261225-060650-level6-opened.tdreplay") << error;
    EXPECT_FALSE(fs::exists(inbox));
    std::vector<ReplayEntry> all = ReplayStore::List();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const ReplayEntry& e) { return e.path == kept && e.result == "running"; }));
    // The same file again gets a name of its own.
    put(kGoodRecord);
    const std::string again = ReplayStore::Import(inbox, error);
    EXPECT_EQ(fs::path(again).filename(), "20261225-060650-level6-opened-2.tdreplay");

    // A run without its end, opened, is there to watch but not offered to continue.
    const std::string record = kGoodRecord;
    put(record.substr(0, record.find("end ")));
    const std::string open_run = ReplayStore::Import(inbox, error);
    EXPECT_FALSE(open_run.empty()) << error;
    if (ReplayStore::List().front().path == open_run) {
        EXPECT_FALSE(ReplayStore::Unfinished());
    }

    put("PK not a replay\n");
    error.clear();
    EXPECT_EQ(ReplayStore::Import(inbox, error), "");
    EXPECT_NE(error.find("not a replay"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(inbox));
    for (const std::string& p : {kept, again, open_run}) fs::remove(p, ec);
}

}  // namespace
}  // namespace td
