/*
 * Turns two JSON texts into one set of game values. Load fills in the built-in values, then
 * LoadFile fetches each text and passes it to its Apply method, monsters first and colours second.
 * An Apply method works on a copy of the object and moves it back only once the whole text has
 * passed, so a rejected file leaves the earlier values as they were. The Read helpers check single
 * entries and write the failing entry's path into a shared error string, which LoadFile logs.
 */
#include "scene/GameData.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

namespace td {

using nlohmann::json;

// Gathers the hex digits into one integer, four bits a digit; the length check limits them to
// eight, which just fill 32 bits. With nine characters the low byte is the alpha: "#ff000080"
// gives the colour 0xff0000 and alpha 128 / 255, about 0.5.
std::optional<Color> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    if (text.size() == 7) return Color::Hex(v);
    return Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
}

namespace {

// A value that is not a string, null included, fails just like a malformed colour, and `out` keeps
// what it had.
bool ReadColor(const json& j, const std::string& where, Color& out, std::string& error) {
    std::optional<Color> c = j.is_string() ? ParseColor(j.get<std::string>()) : std::nullopt;
    if (!c) {
        error = where + ": expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    out = *c;
    return true;
}

// Collects into a local list, so `out` changes only when all entries are good. An empty list is
// refused, so a successful read yields at least one colour. A bad third entry of "faces" is
// reported as "faces[2]".
bool ReadColors(const json& j, const std::string& where, std::vector<Color>& out, std::string& error) {
    if (!j.is_array() || j.empty()) {
        error = where + ": expected a list of colours";
        return false;
    }
    std::vector<Color> list;
    for (size_t i = 0; i < j.size(); ++i) {
        Color c;
        if (!ReadColor(j[i], where + "[" + std::to_string(i) + "]", c, error)) return false;
        list.push_back(c);
    }
    out = std::move(list);
    return true;
}

bool ReadNumber(const json& obj, const char* name, const std::string& where, float min, float& out, std::string& error) {
    if (!obj.contains(name)) return true;  // keeps the default
    // The type is tested first because get<float> throws on a value that is not a number. A value
    // equal to `min` passes.
    if (!obj[name].is_number() || obj[name].get<float>() < min) {
        error = where + "." + name + ": expected a number of at least " + std::to_string(min);
        return false;
    }
    out = obj[name].get<float>();
    return true;
}

// `path` goes without "assets/" and ".json", which only the log lines add. A failure is logged and
// not returned, so the next file is still tried.
void LoadFile(const char* path, GameData& data, bool (GameData::*apply)(const std::string&, std::string&)) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Line(std::string("game data: assets/") + path + ".json is missing; using the built-in values");
        return;
    }
    std::string error;
    if (!(data.*apply)(*text, error))
        Log::Line(std::string("game data: assets/") + path + ".json: " + error + "; using the built-in values");
}

}  // namespace

bool GameData::ApplyMonsters(const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    GameData next = *this;
    if (doc.contains("defaults")) {
        const json& d = doc["defaults"];
        MonsterDefaults& m = next.monster_defaults;
        // The checks stop at the first failure. Numbers already written went into `next`, which is
        // dropped on return.
        if (!d.is_object() || !ReadNumber(d, "base_hp", "defaults", 1, m.base_hp, error) ||
            !ReadNumber(d, "hp_grow_up_ratio", "defaults", 0, m.hp_grow_up_ratio, error) ||
            !ReadNumber(d, "base_armor", "defaults", 0, m.base_armor, error) ||
            !ReadNumber(d, "armor_grow_up_ratio", "defaults", 0, m.armor_grow_up_ratio, error) ||
            !ReadNumber(d, "death_delay", "defaults", 0, m.death_delay, error) ||
            !ReadNumber(d, "base_move_speed", "defaults", 0, m.base_move_speed, error) ||
            !ReadNumber(d, "move_speed_grow_up_ratio", "defaults", 0, m.move_speed_grow_up_ratio, error)) {
            // Only the is_object test fails without a message. Telling it apart this way needs
            // `error` to be empty on entry, as it is when LoadFile calls.
            if (error.empty()) error = "defaults: expected an object";
            return false;
        }
    }
    if (doc.contains("bodies")) {
        for (const char* kind : {"Bear", "Bunny", "Cat"}) {
            // An absent kind and an explicit null both come out as null here and keep the colours
            // they had.
            const json& b = doc["bodies"].value(kind, json());
            if (b.is_null()) continue;
            std::string where = std::string("bodies.") + kind;
            BodyColors& colors = next.bodies[kind];
            // Once a kind is given, its body, belly and materials are all required: a missing one
            // becomes null, which the readers reject.
            if (!b.is_object() || !ReadColor(b.value("body", json()), where + ".body", colors.body, error) ||
                !ReadColor(b.value("belly", json()), where + ".belly", colors.belly, error) ||
                !ReadColors(b.value("materials", json()), where + ".materials", colors.materials, error))
                return false;
        }
    }
    if (doc.contains("faces") && !ReadColors(doc["faces"], "faces", next.faces, error)) return false;
    *this = std::move(next);
    return true;
}

bool GameData::ApplyColors(const std::string& text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    GameData next = *this;
    auto list = [&](const char* name, std::vector<Color>& out) {
        if (!doc.contains(name)) return true;
        if (!ReadColors(doc[name], name, out, error)) return false;
        // The list is already in `next` by now, but a wrong count makes the caller return before
        // `next` is moved back.
        if (out.size() != 5) {
            error = std::string(name) + ": expected five colours, one per star grade";
            return false;
        }
        return true;
    };
    // An absent name counts as success and keeps the current colour. `where` is put straight
    // before the name, so it must bring its own dot, as "paint." does.
    auto one = [&](const json& obj, const char* name, const std::string& where, Color& out) {
        return !obj.contains(name) || ReadColor(obj[name], where + name, out, error);
    };
    if (!list("stars_color", next.stars_color) || !list("tower_shadow_color", next.tower_shadow_color) ||
        !one(doc, "coin_hud_color", "", next.coin_hud_color) || !one(doc, "gem_hud_color", "", next.gem_hud_color) ||
        !one(doc, "default_level_color", "", next.default_level_color) ||
        !one(doc, "default_level_minimap_color", "", next.default_level_minimap_color))
        return false;
    if (doc.contains("paint")) {
        const json& p = doc["paint"];
        if (!one(p, "default_color", "paint.", next.paint_default) || !one(p, "tower_color", "paint.", next.paint_tower) ||
            !one(p, "update_color", "paint.", next.paint_update) || !one(p, "delete_color", "paint.", next.paint_delete))
            return false;
    }
    if (doc.contains("towers")) {
        if (!doc["towers"].is_object()) {
            error = "towers: expected an object of family names to colours";
            return false;
        }
        // Entries are merged by name: families the file leaves out keep any colour they had, and
        // names are not checked against a list.
        for (auto it = doc["towers"].begin(); it != doc["towers"].end(); ++it)
            if (!ReadColor(it.value(), "towers." + it.key(), next.tower_colors[it.key()], error)) return false;
    }
    *this = std::move(next);
    return true;
}

// Uses find because operator[] would insert unknown families and cannot be called on a const map.
// An unknown family gets a neutral grey.
Color GameData::TowerColor(const std::string& family) const {
    auto it = tower_colors.find(family);
    return it != tower_colors.end() ? it->second : Color(0.7f, 0.7f, 0.7f, 1);
}

GameData GameData::Load() {
    GameData data;
    // Five entries, the same count ApplyColors demands of a list from the file.
    data.stars_color = {Color::Hex(0xffffff), Color::Hex(0x6cd36c), Color::Hex(0x4aa8ff), Color::Hex(0xc46bff),
                        Color::Hex(0xffb627)};
    data.tower_shadow_color = std::vector<Color>(5, Color(0, 0, 0, 0.5f));
    data.faces = {Color::Hex(0x1b1b1f)};
    // Indexing creates the three entries with their default colours; each then gets its own body
    // colour as its single material, so the list is not empty even without a file.
    for (const char* kind : {"Bear", "Bunny", "Cat"}) data.bodies[kind].materials = {data.bodies[kind].body};
    LoadFile("data/monsters", data, &GameData::ApplyMonsters);
    LoadFile("data/colors", data, &GameData::ApplyColors);
    return data;
}

}  // namespace td
