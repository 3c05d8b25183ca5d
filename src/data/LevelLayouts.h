// The ten built-in level layouts, read from assets/data/levels.json:
//
//   {"levels": [{"level": 6, "routine": 9, "max_round": 10, "door1": false, "door2": true,
//                "cells": {"RockTower": [[2, 9], ...], "MineTower1": [[9, 10], ...]}}, ...]}
//
// `routine` is the layout routine the level's button runs (the buttons and routines are not
// paired in number order). Every entry is checked when loaded; a fault names the entry.
#pragma once

#include "core/BoardCell.h"
#include "core/GameEnums.h"
#include "core/GameState.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace td {

struct LevelLayout {
    int level = 0;
    int routine = 0;
    int max_round = 10;
    bool door1 = false;
    bool door2 = false;
    std::vector<std::pair<NodeDef, BoardCell>> cells;  // in the order the data lists them

    // A 19 x 19 array of Empty nodes with the preset cells set.
    GameState::Board Nodes() const;
};

class LevelLayouts {
public:
    // Null with `error` naming the faulty entry.
    static std::optional<std::vector<LevelLayout>> Parse(const std::string& json, std::string& error);
    // Reads "data/levels" from the assets; on a fault logs one line and returns an empty list.
    static std::vector<LevelLayout> Load();
};

}  // namespace td
