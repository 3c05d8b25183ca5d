// The generated monsters' authored stat block, read from assets/data/monsters.json:
//
//   {"defaults": {"base_hp": 20, "hp_grow_up_ratio": 55, "base_armor": 5, ...}}
//
// Every value has a built-in default; a missing or damaged file gives one log line naming the
// entry, and the defaults apply. The game's colours are the Palette's (palette.json).
#pragma once

#include <string>

namespace td {

// The stat block every generated monster starts from.
struct MonsterDefaults {
    float base_hp = 20;
    float hp_grow_up_ratio = 55;
    float base_armor = 5;
    float armor_grow_up_ratio = 2;
    float death_delay = 2;
    float base_move_speed = 1.6f;
    float move_speed_grow_up_ratio = 0.01f;
};

struct GameData {
    MonsterDefaults monster_defaults;

    // Built-in values, then whatever the file gives.
    static GameData Load();
    // Applies the file's text; false with `error` naming the entry (nothing is changed then).
    bool ApplyMonsters(const std::string& json, std::string& error);
};

}  // namespace td
