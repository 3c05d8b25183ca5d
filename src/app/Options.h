// Command-line options of towerdefense.
#pragma once

#include "app/HeadlessRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace td {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    int width = 1136;
    int height = 640;
    int64_t frames = -1;  // -1: run until quit
    uint64_t seed = 1;
    std::string screenshot;
    std::string scene;  // empty: the default scene of the mode
    bool no_video = false;  // rewarded videos are never ready in this run
    bool mixed_waves = false;  // mixed waves on for this run, whatever the setting says
    HeadlessLevelOptions level_run;  // --level, --days, --report
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace td
