/*
 * Turns the palette's JSON text into a Palette and hands out one shared copy. Get loads the text
 * on first use, Parse reads it as JSON, and Read collects the entries through helpers that throw a
 * PaletteError naming the faulty path. Parse turns that error into a message, so one bad entry
 * rejects the whole file and Get falls back to BuiltIn. The family names link the parts: Read and
 * BuiltIn store colours under them, and FamilyName finds them from a tower's number.
 */
#include "scene/art/Palette.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace td {

namespace {

using nlohmann::json;

// A fault in the file, carrying the path of the entry it is about.
struct PaletteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These are the keys in the file as well as in the map, so they must match the names FamilyName
// returns. BuiltIn also relies on there being twelve.
const char* const kFamilies[] = {"acid",  "crossbow", "mortar", "gatling", "mine",    "gauss",
                                 "plasma", "tesla",   "rocket", "radar",   "crystal", "rock"};

// Checking the shape before at() makes a wrong file end in a PaletteError, the one exception Parse
// catches, and not in one of the JSON library's own. `path` is the prefix with its dot:
// "families." and "acid" report "families.acid". The result refers into `parent`, which must
// outlive it.
const json& Child(const json& parent, const std::string& key, const std::string& path) {
    if (!parent.is_object() || !parent.contains(key)) throw PaletteError("missing entry \"" + path + key + "\"");
    return parent.at(key);
}

Color ReadColor(const json& parent, const std::string& key, const std::string& path) {
    const json& v = Child(parent, key, path);
    // A value that is not a string takes the same way out as a malformed colour, because get would
    // throw a different exception for it.
    std::optional<Color> c = v.is_string() ? Palette::ParseColor(v.get<std::string>()) : std::nullopt;
    if (!c) throw PaletteError("entry \"" + path + key + "\" is not a colour like \"#a0c060\"");
    return *c;
}

std::vector<Color> ReadColors(const json& parent, const std::string& key, const std::string& path) {
    const json& v = Child(parent, key, path);
    // An empty list is refused as well, so a list read from the file holds at least one colour.
    if (!v.is_array() || v.empty()) throw PaletteError("entry \"" + path + key + "\" must be a list of colours");
    std::vector<Color> out;
    for (size_t i = 0; i < v.size(); ++i) {
        std::optional<Color> c = v[i].is_string() ? Palette::ParseColor(v[i].get<std::string>()) : std::nullopt;
        if (!c) throw PaletteError("entry \"" + path + key + "[" + std::to_string(i) + "]\" is not a colour");
        out.push_back(*c);
    }
    return out;
}

// Stops at the first fault, so the message names one entry even if several are wrong.
Palette Read(const json& root) {
    Palette p;
    const json& families = Child(root, "families", "");
    for (const char* name : kFamilies) {
        const json& f = Child(families, name, "families.");
        std::string at = std::string("families.") + name + ".";
        p.families[name] = {ReadColor(f, "body", at), ReadColor(f, "accent", at), ReadColor(f, "trim", at)};
    }
    const json& stars = Child(root, "stars", "");
    // The exact count keeps the loop below within both the JSON list and p.stars.
    if (!stars.is_array() || stars.size() != 5) throw PaletteError("entry \"stars\" must list the five star grades");
    for (size_t i = 0; i < 5; ++i) {
        std::string at = "stars[" + std::to_string(i) + "].";
        p.stars[i] = {ReadColor(stars[i], "color", at), ReadColor(stars[i], "shadow", at)};
    }
    const json& hl = Child(root, "highlight", "");
    p.highlight_default = ReadColor(hl, "default", "highlight.");
    p.highlight_tower = ReadColor(hl, "tower", "highlight.");
    p.highlight_update = ReadColor(hl, "update", "highlight.");
    p.highlight_delete = ReadColor(hl, "delete", "highlight.");

    const json& ui = Child(root, "ui", "");
    auto uc = [&](const char* key) { return ReadColor(ui, key, "ui."); };
    // Filled by position, so the order here must follow the order of the struct's members. All the
    // values are colours, so two swapped entries would still compile and simply trade places.
    p.ui = {uc("coin"),    uc("gem"),     uc("level_default"), uc("minimap_tower"), uc("minimap_monster"),
            uc("accent"),  uc("panel"),   uc("text"),          uc("hp_fill"),       uc("hp_back"),
            uc("progress_fill"), uc("core_ruin"), uc("core_range"), uc("core_flame")};

    const json& fl = Child(root, "floor", "");
    auto fc = [&](const char* key) { return ReadColor(fl, key, "floor."); };
    p.floor = {fc("grass_light"), fc("grass_dark"), fc("grass_tip"), fc("grid_line"), fc("border"),
               fc("path"),        fc("pave"),       fc("stone"),     ReadColors(fl, "flowers", "floor.")};

    const json& m = Child(root, "monsters", "");
    auto mc = [&](const char* key) { return ReadColor(m, key, "monsters."); };
    p.monsters = {ReadColors(m, "bear", "monsters."), ReadColors(m, "bunny", "monsters."), ReadColors(m, "cat", "monsters."),
                  mc("belly"), mc("inner_ear"), mc("nose"), mc("eye"), mc("blush")};
    return p;
}

// When the file cannot be used: calm greys with one hue per family, so towers still differ.
Palette BuiltIn() {
    Palette p;
    int i = 0;
    for (const char* name : kFamilies) {
        // Spreads the families evenly round the colour circle, 30 degrees apart, with red, green
        // and blue a third of a turn from each other. The first family has h = 0 and gets about
        // (0.9, 0.3, 0.3), a red.
        float h = static_cast<float>(i++) / 12.0f;
        Color hue(0.5f + 0.4f * std::cos(6.283f * h), 0.5f + 0.4f * std::cos(6.283f * (h - 0.333f)),
                  0.5f + 0.4f * std::cos(6.283f * (h - 0.667f)), 1);
        p.families[name] = {hue, Color(0.9f, 0.9f, 0.85f, 1), Color(0.35f, 0.35f, 0.4f, 1)};
    }
    const Color grades[5] = {{0.95f, 0.95f, 0.95f, 1}, {0.5f, 0.88f, 0.48f, 1}, {0.36f, 0.72f, 1, 1},
                             {0.75f, 0.49f, 1, 1}, {1, 0.78f, 0.24f, 1}};
    // The shadow is the grade's own colour at an alpha of 0.6.
    for (int s = 0; s < 5; ++s) p.stars[static_cast<size_t>(s)] = {grades[s], Color(grades[s].r, grades[s].g, grades[s].b, 0.6f)};
    return p;
}

// Gives the value of one hex digit in either case, or -1 for any other character, which ParseColor
// uses to reject the text.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Reads "#rrggbb" or "#rrggbbaa". For "#a0c060" the pairs are 160, 192 and 96, which divided by
// 255 give about 0.63, 0.75 and 0.38.
std::optional<Color> Palette::ParseColor(const std::string& text) {
    // After the '#', these lengths leave an even number of digits, so the loop finds a second
    // digit for each pair.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value when the text has six digits.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = Hex(text[i]), lo = Hex(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(v[0], v[1], v[2], v[3]);
}

std::string Palette::FamilyName(int nodeDef) {
    struct Range {
        int base;
        const char* name;
    };
    static const Range ranges[] = {{9, "acid"},    {12, "crossbow"}, {15, "mortar"}, {18, "gatling"},
                                   {21, "mine"},   {24, "gauss"},    {27, "plasma"}, {30, "tesla"},
                                   {36, "rocket"}, {100, "radar"},   {103, "crystal"}};
    if (nodeDef == 106) return "rock";
    // Each base covers three consecutive numbers: 13 lies in 12 to 14 and gives "crossbow".
    // Numbers between the ranges, such as 33, give an empty name.
    for (const Range& r : ranges)
        if (nodeDef >= r.base && nodeDef < r.base + 3) return r.name;
    return {};
}

const FamilyColors& Palette::Family(const std::string& name) const {
    // Stands in for an unknown name. Being static, it can be returned by reference just like an
    // entry of the map.
    static const FamilyColors none;
    auto it = families.find(name);
    return it == families.end() ? none : it->second;
}

const FamilyColors& Palette::Family(int nodeDef) const { return Family(FamilyName(nodeDef)); }

std::optional<Palette> Palette::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests. `error` is written on failure only.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const PaletteError& e) {
        error = e.what();
        return std::nullopt;
    }
}

const Palette& Palette::Get() {
    // Runs once, on the first call. Later calls return the same object, so changes to the file are
    // not seen until the program restarts.
    static const Palette palette = [] {
        std::optional<std::string> text = Resources::LoadText("data/palette");
        // Set beforehand for the case where no text was loaded and Parse is not called; a failed
        // Parse replaces it with its own message.
        std::string error = "file not found";
        std::optional<Palette> p = text ? Parse(*text, error) : std::nullopt;
        if (p) return *p;
        Log::Line("palette.json: " + error + "; using the plain built-in colours");
        return BuiltIn();
    }();
    return palette;
}

}  // namespace td
