// The schedule of mixed waves, read from assets/data/mixed_waves.json: which levels, from which
// day, one round in how many, the special kinds in turn, and the pumpkin patch's level and cells.
//
//   {"first_level": 6, "last_level": 10, "first_day": 3, "every": 4,
//    "kinds": ["Zombie1", "Vampire", ...], "patch_level": 10, "patch_cells": [[5, 13], ...]}
//
// Every entry is optional and checked; a fault names the entry and the built-in values apply.
#pragma once

#include "core/BoardCell.h"

#include <string>
#include <vector>

namespace td {

struct MixedWavesSchedule {
    int first_level = 6;
    int last_level = 10;
    int first_day = 3;
    int every = 4;  // one round in `every`, counted from first_day
    std::vector<std::string> kinds{"Zombie1", "Vampire", "Mutant", "Parasite1", "Laygo"};
    int patch_level = 10;
    std::vector<BoardCell> patch_cells{{5, 13}, {8, 9}, {12, 11}, {11, 5}};  // on the endless level's routes

    // The special kinds a schedule may name.
    static const std::vector<std::string>& KnownKinds();
    // Reads the schedule from JSON text; on a fault leaves this one as it was and names the
    // faulty entry in `error`.
    bool Apply(const std::string& text, std::string& error);
    // The built-in schedule, then assets/data/mixed_waves.json's; a fault is logged once.
    static MixedWavesSchedule Load();
    bool IsSpecialRound(int level, int round) const;
    // The kind a special round sends (the kinds in turn).
    const std::string& KindOfRound(int round) const;
};

}  // namespace td
