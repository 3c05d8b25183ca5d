// The towers' authored values, read from assets/data/towers.json: for every tower kind and the
// rock, its stat block (base value and growth per level of attack, attack interval and range),
// its turning speed, the tesla's strike count, the auras' bonuses, the values of its shell
// template (a rocket's turn rate, a beam's length, a shell's scale) and its text keys.
//
//   const TowerData data = TowerData::Load();
//   const TowerValues& v = data.Of(NodeDef::TeslaTower2);   // v.attack_count
//
// Every kind must have an entry and every field is checked when the file is read; a fault gives
// one log line naming the entry and the game goes on with the plain built-in values.
#pragma once

#include "core/GameEnums.h"

#include <map>
#include <vector>
#include <string>

namespace td {

struct ShellValues {
    float m_RotSpeed = 180;    // rockets: degrees per second
    float attack_range = 4;    // plasma beams of the tiers that keep their shell's length
    float scale = 0.1f;        // mortar shells: the template's own scale
};

struct TowerValues {
    float base_attack = 10, attack_grow_up_ratio = 1;
    float base_attack_interval = 1, attack_interval_grow_up_ratio = 0;
    float base_attack_range = 2.5f, attack_range_grow_up_ratio = 0;
    float per_second_rotate = 120;
    int attack_count = 1;            // tesla: most monsters struck at once
    float tower_attack_speed = 0;    // crystal: percent off the neighbours' attack interval
    float tower_attack_range = 0;    // radar: units added to the neighbours' range
    ShellValues shell;
    std::string name_key;    // empty: "<Kind>_name"
    std::string detail_key;  // empty: "<Kind>_detail"
};

struct TowerData {
    std::map<NodeDef, TowerValues> kinds;

    // The built-in values, replaced by the file's when it reads cleanly.
    static TowerData Load();
    // Reads a whole file's text; false with `error` naming the entry (nothing is changed then).
    bool Apply(const std::string& json, std::string& error);
    // The values of `kind`, the built-in ones for a kind without an entry.
    const TowerValues& Of(NodeDef kind) const;

    // The kinds that have a tower template: the eleven families' tiers and the rock.
    static std::vector<NodeDef> Kinds();
};

}  // namespace td
