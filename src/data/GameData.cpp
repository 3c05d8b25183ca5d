/*
 * Overlays the monster stats found in a JSON text on the built-in ones. Load starts from the
 * struct's defaults and runs ApplyMonsters through LoadDataFile, whose result it can ignore
 * because a failed apply changes nothing.
 */
#include "data/GameData.h"

#include "data/DataFields.h"

namespace td {

using nlohmann::json;

namespace {

// The last number is the lowest value accepted: base_hp must be at least 1, the others may be 0.
const NumberField<MonsterDefaults> kDefaults[] = {
    {"base_hp", &MonsterDefaults::base_hp, 1},
    {"hp_grow_up_ratio", &MonsterDefaults::hp_grow_up_ratio, 0},
    {"base_armor", &MonsterDefaults::base_armor, 0},
    {"armor_grow_up_ratio", &MonsterDefaults::armor_grow_up_ratio, 0},
    {"death_delay", &MonsterDefaults::death_delay, 0},
    {"base_move_speed", &MonsterDefaults::base_move_speed, 0},
    {"move_speed_grow_up_ratio", &MonsterDefaults::move_speed_grow_up_ratio, 0},
};

}  // namespace

bool GameData::ApplyMonsters(const std::string& text, std::string& error) {
    json doc;
    if (!ParseObject(text, doc, error)) return false;
    // Fields are read into a copy, so a fault in the third one does not leave the first two
    // applied.
    GameData next = *this;
    if (doc.contains("defaults")) {
        if (!doc["defaults"].is_object()) {
            error = "defaults: expected an object";
            return false;
        }
        if (!ReadNumberFields(doc["defaults"], "defaults", kDefaults, next.monster_defaults, error)) return false;
    }
    *this = std::move(next);
    return true;
}

GameData GameData::Load() {
    GameData data;
    LoadDataFile("monsters", "using the built-in values",
                 [&](const std::string& text, std::string& error) { return data.ApplyMonsters(text, error); });
    return data;
}

}  // namespace td
