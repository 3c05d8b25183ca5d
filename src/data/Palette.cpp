/*
 * Fills a Palette from JSON and hands out one shared copy. Get runs the load once; Parse turns the
 * text into a document, and Read walks its sections in a fixed order, stopping at the first fault.
 * The field tables tie JSON keys to struct members, and each listed key is required. If no palette
 * results, BuiltIn supplies one. FamilyName maps a tower kind to its family's name, the key under
 * which both Read and BuiltIn store the colours.
 */
#include "data/Palette.h"

#include "core/GameEnums.h"
#include "data/DataFields.h"

#include <cctype>
#include <cmath>

namespace td {

namespace {

using nlohmann::json;

const ColorField<FamilyColors> kFamilyFields[] = {
    {"body", &FamilyColors::body}, {"accent", &FamilyColors::accent}, {"trim", &FamilyColors::trim}, {"card", &FamilyColors::card}};

const ColorField<StarColors> kStarFields[] = {
    {"color", &StarColors::color}, {"shadow", &StarColors::shadow}, {"tower_shadow", &StarColors::tower_shadow}};

// These members sit in Palette itself, not in a nested struct, so Read passes the whole palette as
// the target.
const ColorField<Palette> kHighlightFields[] = {
    {"default", &Palette::highlight_default}, {"tower", &Palette::highlight_tower},
    {"update", &Palette::highlight_update},   {"delete", &Palette::highlight_delete}};

using Ui = Palette::Ui;
const ColorField<Ui> kUiFields[] = {
    {"coin", &Ui::coin},
    {"gem", &Ui::gem},
    {"level_default", &Ui::level_default},
    {"minimap_tower", &Ui::minimap_tower},
    {"minimap_monster", &Ui::minimap_monster},
    {"accent", &Ui::accent},
    {"panel", &Ui::panel},
    {"text", &Ui::text},
    {"hp_fill", &Ui::hp_fill},
    {"hp_back", &Ui::hp_back},
    {"progress_fill", &Ui::progress_fill},
    {"core_ruin", &Ui::core_ruin},
    {"core_range", &Ui::core_range},
    {"core_flame", &Ui::core_flame},
    {"coin_hud_color", &Ui::coin_hud_color},
    {"gem_hud_color", &Ui::gem_hud_color},
    {"default_level_color", &Ui::default_level_color},
    {"default_level_minimap_color", &Ui::default_level_minimap_color},
};

using Floor = Palette::Floor;
const ColorField<Floor> kFloorFields[] = {
    {"grass_light", &Floor::grass_light}, {"grass_dark", &Floor::grass_dark}, {"grass_tip", &Floor::grass_tip},
    {"grid_line", &Floor::grid_line},     {"border", &Floor::border},         {"path", &Floor::path},
    {"pave", &Floor::pave},               {"stone", &Floor::stone}};

using Monsters = Palette::Monsters;
const ColorField<Monsters> kMonsterFields[] = {
    {"belly", &Monsters::belly}, {"inner_ear", &Monsters::inner_ear}, {"nose", &Monsters::nose},
    {"eye", &Monsters::eye},     {"blush", &Monsters::blush}};

// The object `key` of `obj`, present and an object.
bool Section(const json& obj, const std::string& where, const char* key, std::string& error) {
    // Presence comes first, because nlohmann's const operator[] needs the key to exist. Callers
    // rely on this check in the same way before they index the section.
    if (!Require(obj, where, key, error)) return false;
    if (obj[key].is_object()) return true;
    error = EntryName(where, key) + ": expected an object";
    return false;
}

bool ReadList(const json& obj, const std::string& where, const char* key, std::vector<Color>& out, std::string& error) {
    return Require(obj, where, key, error) && ReadColors(obj[key], EntryName(where, key), out, error);
}

bool Read(const json& root, Palette& p, std::string& error) {
    if (!Section(root, "", "families", error)) return false;
    // Driven by the known names, so a family missing from the file is an error, while an extra one
    // is ignored.
    for (const std::string& name : Palette::FamilyNames()) {
        if (!Section(root["families"], "families", name.c_str(), error) ||
            !ReadColorFields(root["families"][name], "families." + name, kFamilyFields, p.families[name], error))
            return false;
    }
    if (!Require(root, "", "stars", error)) return false;
    const json& stars = root["stars"];
    if (!stars.is_array() || stars.size() != p.stars.size()) {
        error = "stars: expected the five star grades";
        return false;
    }
    for (size_t i = 0; i < p.stars.size(); ++i)
        if (!ReadColorFields(stars[i], "stars[" + std::to_string(i) + "]", kStarFields, p.stars[i], error)) return false;
    // The || chain keeps each Section check ahead of the reads inside that section. On a fault p
    // is left partly filled, and Parse discards it.
    if (!Section(root, "", "highlight", error) || !ReadColorFields(root["highlight"], "highlight", kHighlightFields, p, error) ||
        !Section(root, "", "ui", error) || !ReadColorFields(root["ui"], "ui", kUiFields, p.ui, error) ||
        !Section(root, "", "floor", error) || !ReadColorFields(root["floor"], "floor", kFloorFields, p.floor, error) ||
        !ReadList(root["floor"], "floor", "flowers", p.floor.flowers, error) || !Section(root, "", "monsters", error))
        return false;
    const json& m = root["monsters"];
    return ReadList(m, "monsters", "bear", p.monsters.bear, error) && ReadList(m, "monsters", "bunny", p.monsters.bunny, error) &&
           ReadList(m, "monsters", "cat", p.monsters.cat, error) && ReadColorFields(m, "monsters", kMonsterFields, p.monsters, error);
}

// When the file cannot be used: calm greys with one hue per family, so towers still differ.
Palette BuiltIn() {
    Palette p;
    int i = 0;
    for (const std::string& name : Palette::FamilyNames()) {
        float h = static_cast<float>(i++) / 12.0f;
        // Three cosines a third of a turn apart make a colour wheel, with 6.283 as about two pi;
        // each channel stays between 0.1 and 0.9. The first family has h = 0 and gets about (0.9,
        // 0.3, 0.3), a soft red.
        Color hue(0.5f + 0.4f * std::cos(6.283f * h), 0.5f + 0.4f * std::cos(6.283f * (h - 0.333f)),
                  0.5f + 0.4f * std::cos(6.283f * (h - 0.667f)), 1);
        p.families[name] = {hue, Color(0.9f, 0.9f, 0.85f, 1), Color(0.35f, 0.35f, 0.4f, 1), hue};
    }
    const Color grades[5] = {{0.95f, 0.95f, 0.95f, 1}, {0.5f, 0.88f, 0.48f, 1}, {0.36f, 0.72f, 1, 1},
                             {0.75f, 0.49f, 1, 1}, {1, 0.78f, 0.24f, 1}};
    for (size_t s = 0; s < 5; ++s)
        p.stars[s] = {grades[s], Color(grades[s].r, grades[s].g, grades[s].b, 0.6f), Color(0, 0, 0, 0.5f)};
    return p;
}

}  // namespace

std::string Palette::FamilyName(int nodeDef) {
    if (nodeDef < 0 || nodeDef > 255) return {};
    NodeDef def = static_cast<NodeDef>(nodeDef);
    // The rock skips the reduction to a base kind; a tower is brought to the base of its family,
    // so that its tiers share one name.
    if (def != NodeDef::RockTower) def = TowerBaseKind(def);
    if (def == NodeDef::None) return {};
    const std::string kind = NodeDefName(def);  // "AcidTower1", "Rocket1Tower1", "RockTower"
    std::string name;
    // Keeps the letters before "Tower": "Rocket1Tower1" is cut to "Rocket1" and ends as "rocket".
    // The unsigned char casts are needed because isalpha and tolower are undefined for negative
    // char values.
    for (char c : kind.substr(0, kind.find("Tower")))
        if (std::isalpha(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

const std::vector<std::string>& Palette::FamilyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (NodeDef base : kTowerBaseKinds) out.push_back(FamilyName(ToInt(base)));
        out.push_back(FamilyName(ToInt(NodeDef::RockTower)));
        return out;
    }();
    return names;
}

// Uses find because operator[] would insert and cannot be called on a const map. The static
// fallback outlives the call, so the returned reference stays valid.
const FamilyColors& Palette::Family(const std::string& name) const {
    static const FamilyColors none;
    auto it = families.find(name);
    return it == families.end() ? none : it->second;
}

const FamilyColors& Palette::Family(int nodeDef) const { return Family(FamilyName(nodeDef)); }

std::optional<Palette> Palette::Parse(const std::string& text, std::string& error) {
    json root;
    Palette p;
    if (!ParseObject(text, root, error) || !Read(root, p, error)) return std::nullopt;
    return p;
}

const Palette& Palette::Get() {
    // A function-local static is initialised once, even with several threads calling, so the file
    // is read a single time and later changes to it are not picked up.
    static const Palette palette = [] {
        std::optional<Palette> p;
        LoadDataFile("palette", "using the plain built-in colours", [&](const std::string& text, std::string& error) {
            p = Parse(text, error);
            return p.has_value();
        });
        // p is still empty if the file was missing, since the lambda did not run, or if Parse
        // failed.
        return p ? *p : BuiltIn();
    }();
    return palette;
}

}  // namespace td
