/*
 * Turns the levels text into checked layouts, and a layout into a board. Parse walks the entries,
 * reads the plain fields first and the preset cells after them, and gives up on the whole list at
 * the first fault. Load therefore returns either every entry of the file or nothing. Nodes does no
 * checks of its own and leans on the ranges Parse has enforced.
 */
#include "data/LevelLayouts.h"

#include "data/DataFields.h"

#include <set>

namespace td {

namespace {
bool Placeable(NodeDef d) { return d == NodeDef::RockTower || TowerTier(d) != 0; }

// The frame cells of the board (entrance corridors and the end block) never hold a preset.
bool FrameCell(int x, int y) {
    if (x == 5 && y == 16) return true;
    if (x == 2 && y == 7) return true;
    if (x == 16 && y == 11) return true;
    if (x >= 13 && x <= 16 && y >= 2 && y <= 4) return true;
    return (x == 15 || x == 16) && y == 5;
}
}  // namespace

// Each node first gets its own coordinates and the Empty kind; the presets then change only the
// kind. The cells index the board directly, so a layout built without Parse must keep them inside
// the grid.
GameState::Board LevelLayout::Nodes() const {
    GameState::Board nodes{};
    for (int x = 0; x < GameState::grid_width; ++x)
        for (int y = 0; y < GameState::grid_height; ++y)
            nodes[static_cast<size_t>(x)][static_cast<size_t>(y)] = AStarNode(NodeDef::Empty, x, y);
    for (const auto& [kind, cell] : cells) nodes[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)].value = kind;
    return nodes;
}

std::optional<std::vector<LevelLayout>> LevelLayouts::Parse(const std::string& text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "levels: expected an object with a \"levels\" list";
        return std::nullopt;
    }
    std::vector<LevelLayout> out;
    std::set<int> levels;
    for (size_t i = 0; i < doc["levels"].size(); ++i) {
        const nlohmann::json& e = doc["levels"][i];
        std::string where = "levels[" + std::to_string(i) + "]";
        // A missing key is passed on as a null value, which ReadWhole refuses, so absent and
        // mistyped fields share one message. The const entry must not be indexed with a key it
        // lacks, hence contains first.
        auto intField = [&](const char* name, int lo, int hi, int& into) {
            return ReadWhole(e.contains(name) ? e[name] : nlohmann::json(), where + "." + name, lo, hi, into, error);
        };
        auto boolField = [&](const char* name, bool& into) {
            if (!e.contains(name) || !e[name].is_boolean()) {
                error = where + "." + name + ": expected true or false";
                return false;
            }
            into = e[name].get<bool>();
            return true;
        };
        LevelLayout L;
        if (!e.is_object() || !intField("level", 1, 10, L.level) || !intField("routine", 1, 10, L.routine) ||
            !intField("max_round", 1, 9999, L.max_round) || !boolField("door1", L.door1) || !boolField("door2", L.door2))
            return std::nullopt;
        where = "level " + std::to_string(L.level);
        // The second part of insert's result is false when the number is already in the set. Only
        // the level has to be unique; two levels may name the same routine.
        if (!levels.insert(L.level).second) {
            error = where + ": listed twice";
            return std::nullopt;
        }
        if (!e.contains("cells") || !e["cells"].is_object()) {
            error = where + ".cells: expected an object of kind names to cell lists";
            return std::nullopt;
        }
        // Shared by all kinds of one level, so a rock and a tower cannot claim the same cell; a
        // new set per level lets different layouts use the same cells.
        std::set<std::pair<int, int>> taken;
        // nlohmann::json keeps object keys sorted, so the kinds arrive in name order and only the
        // cells within one kind follow the file.
        for (auto it = e["cells"].begin(); it != e["cells"].end(); ++it) {
            std::optional<NodeDef> kind = KindNamed(it.key());
            if (!kind || !Placeable(*kind)) {
                error = where + ".cells: \"" + it.key() + "\" is not a tower or rock kind";
                return std::nullopt;
            }
            if (!it.value().is_array()) {
                error = where + ".cells." + it.key() + ": expected a list of [x, y]";
                return std::nullopt;
            }
            for (const nlohmann::json& c : it.value()) {
                if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer()) {
                    error = where + ".cells." + it.key() + ": expected [x, y] pairs of whole numbers";
                    return std::nullopt;
                }
                int x = c[0].get<int>(), y = c[1].get<int>();
                // Being in range is not enough: (16, 4) passes the bounds but is refused by
                // FrameCell, while (12, 4) passes both.
                if (x < 2 || x > 16 || y < 2 || y > 16 || FrameCell(x, y)) {
                    error = where + ".cells." + it.key() + ": (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is not a free cell of the playing field";
                    return std::nullopt;
                }
                if (!taken.insert({x, y}).second) {
                    error = where + ": cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is listed twice";
                    return std::nullopt;
                }
                L.cells.push_back({*kind, BoardCell{x, y}});
            }
        }
        out.push_back(std::move(L));
    }
    return out;
}

std::vector<LevelLayout> LevelLayouts::Load() {
    std::vector<LevelLayout> layouts;
    LoadDataFile("levels", "no level can be booted", [&](const std::string& text, std::string& error) {
        std::optional<std::vector<LevelLayout>> read = Parse(text, error);
        if (read) layouts = std::move(*read);
        return read.has_value();
    });
    return layouts;
}

}  // namespace td
