// A run kept as its inputs: where it started and every player action with its tick.
//
// Plain text, one item a line, so a record can be appended to as the run plays and a file cut
// short by a crash still reads up to its last whole line:
//
//   towerdefense replay 1              the format (a reader refuses any other number)
//   game 0.1.0                         the game that wrote it
//   level 6
//   seed 1                             the seed the run was given (the random state below rules)
//   mixed_waves 0
//   gems 400                           the save record's start state that the run can change
//   unlocked Hammer1 Tow_Acid1 ...     its flags that are set
//   boot input                         the run booted from a click ("input") or between ticks
//   clock 0x1.1p-6 0x1.1p-6            game and real seconds at the boot, exact
//   random 9e3779b97f4a7c15 ...        the random generator's state at the boot
//   started 2026-12-25T06:10:00Z
//   actions
//   12 button Canvas#0/bar#0/btn_draw#0       tick, what was clicked (object path)
//   40 floor Board#0/floor#0 0x1p+2 0x0p+0 0x1.2p+3   a floor tap and the point it hit
//   55 key Space                              a key going down
//   61+ button Canvas#0/bar#0/btn_draw#0      clicked during the frame's steps (by the bot)
//   300 at 1 7                                progress: the tick reached, day and hour
//   end 7681 won 6 5a9d94fc740ba3b2           the run's end: tick, result, day, state hash
//
// Ticks count from the boot: an action at tick t is handled in the input phase of the t-th
// frame after it (tick 0 is the boot's own frame when it booted from a click).
#pragma once

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace td {

constexpr int kReplayFormat = 1;

struct ReplayStart {
    std::string game_version;
    int level = 1;
    uint64_t seed = 1;
    bool mixed_waves = false;
    int gems = 0;
    std::vector<std::string> unlocked;
    bool boot_in_input = false;
    double time = 0, realtime = 0;
    std::array<uint64_t, 4> random{};
    std::string started;  // UTC, ISO 8601
};

struct ReplayAction {
    enum class Kind { Button, Toggle, Listener, Floor, Key };
    int64_t tick = 0;
    // Made during the frame's steps (the bot acts in its own step) rather than among the input
    // events at the frame's start; written as the tick with a "+".
    bool in_steps = false;
    Kind kind = Kind::Button;
    std::string what;     // the object's path, or the key's name
    Vector3 point{0};     // a floor tap's hit point
};

struct ReplayEnd {
    int64_t tick = 0;
    std::string result;  // "won", "lost", "running" (a headless run stopped by its day limit)
    int day = 0;
    uint64_t hash = 0;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayAction> actions;
    std::optional<ReplayEnd> end;
    int64_t last_tick = 0;  // the furthest tick the file tells of
    int last_day = 1;       // the day of the last progress line or the end
};

std::string ReplayHeaderText(const ReplayStart& start);
std::string ReplayActionLine(const ReplayAction& action);
std::string ReplayProgressLine(int64_t tick, int day, int hour);
std::string ReplayEndLine(const ReplayEnd& end);

// Reads a whole record. Anything malformed, out of order or of another format gives nothing
// and one sentence in `error`. With `cut_tail_ok` (resuming after a crash) a last line without
// its newline is dropped instead of refused.
std::optional<Replay> ParseReplay(const std::string& text, std::string& error, bool cut_tail_ok = false);
std::optional<Replay> LoadReplay(const std::string& path, std::string& error, bool cut_tail_ok = false);

const char* ReplayActionKindName(ReplayAction::Kind kind);

}  // namespace td
