/*
 * Plays one level without a window and prints the outcome as one JSON object on stdout, while its
 * own error messages go to stderr. The level comes from the options or from a replay, and a
 * script, the bot, a replay or nobody acts on it. Scripts and the loops here advance the game
 * through the same step function, which also measures each frame. Setup order matters: preferences
 * and run switches come first, then the world, the recorder, the level and last the replay player.
 */
#include "app/HeadlessRun.h"

#include "ads/RewardedVideoService.h"
#include "app/Script.h"

#include "board/Player.h"
#include "bot/BotPlayer.h"
#include "core/GameState.h"
#include "core/RunStats.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/RunCheck.h"
#include "runner/LevelRunner.h"
#include "waves/MixedWaves.h"
#include "waves/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>

namespace td {

namespace {

// The whole text must be a number, so "3x" and an empty text fail. A number outside lo to hi is
// still written to out, so callers must test the result before they use it.
bool WholeNumber(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// Takes the list by value because nth_element reorders it. The index is rounded to the nearest
// rank: for 100 values and q 0.95 it is 0.95 * 99 + 0.5 = 94.55, cut to 94. An empty list gives 0.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// ", \"special\": {\"Vampire\": 3, ...}": the special monsters mixed waves sent, when the option is on.
std::string SpecialReport() {
    MixedWaves* mixed = MixedWaves::Instance.get();
    if (!MixedWaves::Enabled() || !mixed) return "";
    // An opening brace at the end of the text marks the first entry, which gets no comma. The
    // fragment brings its own leading comma, so an empty result leaves the report valid.
    std::string out = ", \"special\": {";
    for (const auto& [kind, count] : mixed->Spawned())
        out += (out.back() == '{' ? "\"" : ", \"") + kind + "\": " + std::to_string(count);
    return out + "}";
}

// ", \"stats\": {...}": what the towers did and what each entrance cost.
std::string StatsReport() {
    RunStats* stats = RunStats::Instance.get();
    return stats ? ", \"stats\": " + stats->ReportJson() : "";
}

// Whether a replay played to its end as recorded: 0, or 1 with the reason on stderr.
int ReplayVerdict(const ReplayPlayer& player) {
    if (!player.failure().empty()) {
        std::fprintf(stderr, "towerdefense: the replay does not fit this game (%s)\n", player.failure().c_str());
        return 1;
    }
    // A replay without a recorded end has no hash to compare and passes once it has played without
    // a failure.
    const std::optional<ReplayEnd>& end = player.replay().end;
    if (end && end->hash != RunCheck::StateHash()) {
        std::fprintf(stderr, "towerdefense: the replay ended in another state than the run it recorded (hash %016" PRIx64
                     ", recorded %016" PRIx64 ")\n", RunCheck::StateHash(), end->hash);
        return 1;
    }
    return 0;
}

// No run lasts longer than this many in-game days (an endless level with strong towers).
constexpr int64_t kMaxDays = 1000;

}  // namespace

int ParseHeadlessLevelOption(const std::vector<std::string>& args, size_t i, HeadlessLevelOptions& out,
                             std::string& error) {
    const std::string& a = args[i];
    if (a == "--bot") {
        out.bot = true;
        return 1;
    }
    // Anything else returns 0 with out and error untouched, so ParseOptions can call it unknown.
    if (a != "--level" && a != "--days" && a != "--report" && a != "--script" && a != "--record" && a != "--replay")
        return 0;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return -1;
    }
    const std::string& v = args[i + 1];
    int64_t n = 0;
    if (a == "--level") {
        if (!WholeNumber(v, 1, 10, n)) {
            error = "--level takes a level from 1 to 10, not \"" + v + "\"";
            return -1;
        }
        out.level = static_cast<int>(n);
    } else if (a == "--days") {
        // The upper bound also keeps the later cast to int exact.
        if (!WholeNumber(v, 0, kMaxDays, n)) {
            error = "--days takes a whole number of days up to " + std::to_string(kMaxDays) + ", not \"" + v + "\"";
            return -1;
        }
        out.days = static_cast<int>(n);
    } else if (a == "--script") {
        out.script = v;
    } else if (a == "--record" || a == "--replay") {
        (a == "--record" ? out.record : out.replay) = v;
    } else {
        if (v != "json") {
            error = "--report knows only \"json\", not \"" + v + "\"";
            return -1;
        }
        out.report = v;
    }
    return 2;
}

// Returns 0 for a finished run, 2 when a replay or script cannot be used at all, and 1 when the
// level does not boot, the script fails on the way or the replay ends differently. After a script
// failure or a replay mismatch the report is still printed.
int RunHeadlessLevel(const HeadlessLevelOptions& o) {
    Application::SetHeadless(true);
    Prefs::OpenInMemory();
    // Nobody is there to watch a rewarded video: a lost run goes straight to its settlement. A
    // script may still press the game-over screen's buttons.
    if (o.script.empty()) RewardedVideoService::SwitchOffForThisRun(true);
    std::optional<Replay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = LoadReplay(o.replay, error);
        if (!replay) {
            std::fprintf(stderr, "towerdefense: the replay cannot be played: %s\n", error.c_str());
            return 2;
        }
        // The recorded switch is applied before the level is built, so the replay meets the kind
        // of waves it was recorded with.
        MixedWaves::SwitchOnForThisRun(replay->start.mixed_waves);
    }
    // A replay's own level and seed take the place of those in the options.
    const int level = replay ? replay->start.level : o.level;
    const uint64_t seed = replay ? replay->start.seed : o.seed;
    World world;
    world.SetDrawn(false);  // nothing draws a headless run: poses, tints and turns to the camera rest
    std::unique_ptr<ReplayRecorder> recorder;
    // Made before the LevelRunner, so the recorder is already there when the level boots.
    if (!o.record.empty()) recorder = std::make_unique<ReplayRecorder>(world, ReplayRecorder::Options{"", o.record, seed});
    LevelRunner run(world, level, seed, !replay);
    if (!run.booted()) {
        std::fprintf(stderr, "towerdefense: level %d cannot be booted (its layout is missing from the game data)\n", level);
        return 1;
    }
    std::unique_ptr<ReplayPlayer> replayer;
    if (replay) {
        replayer = std::make_unique<ReplayPlayer>(world, *replay);
        std::string error;
        // Begin needs a booted level, so it runs only after the check above.
        if (!replayer->Begin(error)) {
            std::fprintf(stderr, "towerdefense: the replay cannot be played: %s\n", error.c_str());
            return 2;
        }
    }
    BotPlayer* bot = o.bot ? BotPlayer::Join(world) : nullptr;
    // With --days 3 lastDay is 4, and the loop below stops as soon as the clock shows day 4.
    // Without --days the limit is day 1001.
    const int64_t lastDay = o.days >= 0 ? 1 + o.days : 1 + kMaxDays;
    std::vector<double> cost_us;
    auto wallStart = std::chrono::steady_clock::now();
    // The one way a frame passes in this function. Recorder and replay player act before the tick,
    // and their time counts towards the frame's cost. Each call adds one entry to cost_us, so its
    // size is the number of frames in the report.
    auto step = [&] {
        auto t0 = std::chrono::steady_clock::now();
        if (recorder) recorder->BeforeTick();
        if (replayer) replayer->BeforeTick();
        run.Step();
        cost_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    };
    int status = 0;
    // The script gets the same step, so frames it plays are recorded and timed like those of the
    // loop below.
    ScriptRun script(step);
    if (!o.script.empty()) {
        std::string error;
        if (!script.Load(o.script, error)) {
            std::fprintf(stderr, "towerdefense: %s\n", error.c_str());
            return 2;
        }
        if (!script.Run(error)) {
            std::fprintf(stderr, "towerdefense: script %s, %s\n", o.script.c_str(), error.c_str());
            status = 1;
        }
    }
    // A script's run ends with its last line unless a number of days is asked for.
    if (replayer) {
        while (!replayer->done()) step();
        // Taken after the last tick, because the state hash must be that of the final state.
        status = ReplayVerdict(*replayer);
    } else {
        while ((o.script.empty() || o.days >= 0) && run.Result() == "running" && run.Clock().day < lastDay) step();
    }
    if (recorder) recorder->Finish();
    // Covers the script, the loop and the recorder's Finish, but not the boot.
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();

    // These objects are used without a null check, so this point must be reached only with a
    // booted level.
    Player& player = *Player::Instance;
    CoinManager& wallet = *CoinManager::Instance;
    TowerCountManager& counts = *TowerCountManager::Instance;
    const MTime clock = run.Clock();
    // The four %s at the end are fragments of JSON members. The script's always has content and
    // follows the comma in the format; those for stats, bot and special monsters are empty or
    // start with their own comma. Keep that rule when adding another.
    std::printf(
        "{\"level\": %d, \"seed\": %" PRIu64 ", \"result\": \"%s\", \"day\": %d, \"hour\": %d, \"hearts\": %d, "
        "\"coins\": %d, \"gems\": %d, \"towers\": %d, \"rocks\": %d, \"spawned\": %d, \"killed\": %d, "
        "\"arrived\": %d, \"bosses_killed\": %d, \"alive\": %zu, \"frames\": %zu, \"wall_ms\": %.1f, "
        "\"frame_us\": {\"p50\": %.1f, \"p95\": %.1f, \"p99\": %.1f}, \"hash\": \"%016" PRIx64 "\", %s%s%s%s}\n",
        level, seed, run.Result().c_str(), clock.day, clock.hour, wallet.GetHeart(), wallet.GetCoin(),
        wallet.GetGem(), counts.GetTowerCount(), counts.GetRockCount(), player.run_stats.spawned,
        player.run_stats.killed, player.run_stats.arrived, GameState::Instance->boss_count, player.GetChrP2s().size(),
        cost_us.size(), wallMs, Percentile(cost_us, 0.5), Percentile(cost_us, 0.95), Percentile(cost_us, 0.99),
        run.StateHash(), ScriptReport(script.stats()).c_str(), StatsReport().c_str(), bot ? (", " + BotReport(bot->stats)).c_str() : "", SpecialReport().c_str());
    return status;
}

}  // namespace td
