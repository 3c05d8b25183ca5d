// The headless level run: `towerdefense --headless --level N [--seed S] [--days D]
// [--report json] [--bot]` boots level N on the real game scene, runs fixed 1/60 s frames until the run
// ends or D in-game days have passed, and prints one JSON object with the outcome, the board,
// the wallet, frame costs and a hash of the final state.
//
// The run keeps its save record in memory: it starts from a fresh record every time (so the
// same level and seed always give the same report) and never touches the player's progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace td {

struct HeadlessLevelOptions {
    int level = 0;     // 0: no level run
    uint64_t seed = 1;
    int days = -1;     // -1: until the run ends
    std::string report = "json";
    std::string script;  // --script FILE: play the level with the lines of FILE (app/Script.h)
    bool bot = false;    // --bot: the bot plays the level (bot/BotPlayer.h)
    std::string record;  // --record FILE: also write the run's replay to FILE
    std::string replay;  // --replay FILE: play that replay instead (its level, seed and actions)
};

// Reads one of --level, --days, --report, --script, --bot, --record, --replay at args[i] (with its value). Returns the number of
// arguments used, 0 when args[i] is none of them, -1 with `error` set for a bad value.
int ParseHeadlessLevelOption(const std::vector<std::string>& args, size_t i, HeadlessLevelOptions& out,
                             std::string& error);

int RunHeadlessLevel(const HeadlessLevelOptions& options);

}  // namespace td
