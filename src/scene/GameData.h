// The game's authored values, read from assets/data: the generated monsters' stat block and
// body colours (monsters.json) and the colours of stars, shadows, floating numbers, floor
// highlights and tower families (colors.json). Every value has a built-in default; a missing
// or damaged file gives one log line naming the entry and the defaults.
#pragma once

#include "engine/Math.h"
#include "waves/MakeAnimalManager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace td {

struct BodyColors {
    Color body{0.6f, 0.4f, 0.3f, 1};
    Color belly{0.9f, 0.8f, 0.7f, 1};
    std::vector<Color> materials;
};

struct GameData {
    MonsterDefaults monster_defaults;
    std::map<std::string, BodyColors> bodies;  // "Bear", "Bunny", "Cat"
    std::vector<Color> faces;
    std::vector<Color> stars_color;
    std::vector<Color> tower_shadow_color;
    Color coin_hud_color{1, 0.84f, 0.2f, 1};
    Color gem_hud_color{0.4f, 0.8f, 1, 1};
    Color default_level_color{1, 1, 1, 1};
    Color default_level_minimap_color{1, 1, 1, 1};
    Color paint_default{0.5f, 0.7f, 0.35f, 1};
    Color paint_tower{0.35f, 0.82f, 1, 1};
    Color paint_update{1, 0.82f, 0.29f, 1};
    Color paint_delete{1, 0.35f, 0.29f, 1};
    std::map<std::string, Color> tower_colors;  // by family name ("AcidTower") and "RockTower"

    // Built-in values, then whatever the files give.
    static GameData Load();
    // Applies one file's text; false with `error` naming the entry (nothing is changed then).
    bool ApplyMonsters(const std::string& json, std::string& error);
    bool ApplyColors(const std::string& json, std::string& error);
    Color TowerColor(const std::string& family) const;
};

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(const std::string& text);

}  // namespace td
