// The game's colours, read from assets/data/palette.json: the look and card colour of each tower
// family, the colour, icon shadow and tower shadow of each star grade, the cell highlights, the
// UI accents with the player's floating numbers and level badge, the floor and the monsters' fur.
//
//   const Palette& p = Palette::Get();
//   Color gold = p.stars[4].color;
//   Color acid = p.Family(9).body;           // by NodeDef, any tier of the family
//
// Colours are written "#rrggbb" or "#rrggbbaa". A damaged or incomplete file is reported once,
// naming the entry, and the game goes on with a plain built-in palette.
#pragma once

#include "engine/Math.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace td {

struct FamilyColors {
    Color body{0.7f, 0.7f, 0.7f, 1};
    Color accent{0.9f, 0.9f, 0.9f, 1};
    Color trim{0.4f, 0.4f, 0.4f, 1};
    Color card{0.7f, 0.7f, 0.7f, 1};  // the icon on the family's cards
};

struct StarColors {
    Color color = Color::White();       // the star icons and a level-10 tower's badge
    Color shadow{0, 0, 0, 0.5f};        // under the star icons
    Color tower_shadow{0, 0, 0, 0.5f};  // the shadow of a tower of this grade
};

struct Palette {
    // Keyed by the family names of FamilyName: "acid" ... "crystal", and "rock".
    std::map<std::string, FamilyColors> families;
    std::array<StarColors, 5> stars;

    Color highlight_default{1, 1, 1, 0};
    Color highlight_tower{0.5f, 0.9f, 1, 0.55f};
    Color highlight_update{1, 0.85f, 0.3f, 0.6f};
    Color highlight_delete{1, 0.35f, 0.3f, 0.6f};

    struct Ui {
        Color coin{1, 0.82f, 0.24f, 1}, gem{0.44f, 0.85f, 1, 1};
        Color level_default = Color::White(), minimap_tower = Color::White(), minimap_monster{1, 0.3f, 0.3f, 1};
        Color accent{1, 0.55f, 0.24f, 1}, panel = Color::White(), text = Color::Black();
        Color hp_fill{1, 0.35f, 0.35f, 1}, hp_back{0.2f, 0.2f, 0.2f, 1}, progress_fill{1, 0.7f, 0.24f, 1};
        Color core_ruin{1, 0.35f, 0.3f, 1}, core_range{0.3f, 0.65f, 1, 1}, core_flame{1, 0.6f, 0.2f, 1};
        // The floating coin and gem numbers, and a tower's level badge below level 10.
        Color coin_hud_color{1, 0.84f, 0.2f, 1}, gem_hud_color{0.4f, 0.8f, 1, 1};
        Color default_level_color = Color::White(), default_level_minimap_color = Color::White();
    } ui;

    struct Floor {
        Color grass_light{0.62f, 0.8f, 0.42f, 1}, grass_dark{0.5f, 0.72f, 0.34f, 1}, grass_tip{0.75f, 0.9f, 0.5f, 1};
        Color grid_line{0.37f, 0.6f, 0.27f, 1}, border{0.44f, 0.66f, 0.31f, 1};
        Color path{0.85f, 0.75f, 0.54f, 1}, pave{0.85f, 0.82f, 0.77f, 1}, stone{0.7f, 0.69f, 0.65f, 1};
        std::vector<Color> flowers{Color::White()};
    } floor;

    struct Monsters {
        std::vector<Color> bear{{0.69f, 0.48f, 0.31f, 1}}, bunny{Color::White()}, cat{{0.94f, 0.63f, 0.29f, 1}};
        Color belly{1, 0.95f, 0.88f, 1}, inner_ear{1, 0.7f, 0.75f, 1}, nose{0.29f, 0.19f, 0.22f, 1};
        Color eye{0.18f, 0.14f, 0.19f, 1}, blush{1, 0.54f, 0.63f, 1};
    } monsters;

    // The family of a tower NodeDef (9 to 105, any tier) or of the rock (106); FamilyColors'
    // defaults for anything else.
    const FamilyColors& Family(int nodeDef) const;
    const FamilyColors& Family(const std::string& name) const;
    // The kind's name without "Tower" and digits, in lower case: "acid", "crossbow", "mortar",
    // "gatling", "mine", "gauss", "plasma", "tesla", "rocket", "radar", "crystal", "rock";
    // empty for a value that is not a tower.
    static std::string FamilyName(int nodeDef);
    // Every family name, in kind order, the rock last.
    static const std::vector<std::string>& FamilyNames();

    // The palette of assets/data/palette.json, read on first use.
    static const Palette& Get();
    // Reads a palette from JSON text; on a fault, nullopt and `error` naming the entry.
    static std::optional<Palette> Parse(const std::string& text, std::string& error);
};

}  // namespace td
