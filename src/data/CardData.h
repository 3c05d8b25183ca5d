// The card bar's authored lists, read from assets/data/cards.json:
//
//   {"tabs": {"start1": ["AcidTower1", ...], "start2": [...], "start3": [...],
//             "other": ["RockTower", "Hammer1", "Hammer2", "Hammer3"]},
//    "hammer_cores": {"Hammer1": "Ruin", "Hammer2": "RangeUp", "Hammer3": "Flame"}}
//
// A tier tab may hold only tower kinds of its tier and the other tab only the rock and the
// hammers, because a gained card is looked for on the tab of its tier. A damaged file is
// reported once, naming the entry, and the built-in lists (the same as the shipped file) apply.
#pragma once

#include "core/GameEnums.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace td {

struct CardData {
    std::vector<NodeDef> start1, start2, start3, other;
    std::array<UpdateCore, 3> hammer_cores{UpdateCore::Ruin, UpdateCore::RangeUp, UpdateCore::Flame};

    static CardData Defaults();
    // Null with `error` naming the faulty entry.
    static std::optional<CardData> Parse(const std::string& json, std::string& error);
    // Reads "data/cards"; on a fault logs one line and returns the defaults.
    static CardData Load();
};

}  // namespace td
