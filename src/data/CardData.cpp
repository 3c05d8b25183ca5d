/*
 * Supplies the card lists of the four tabs and the core that goes with each hammer, from a data
 * file or from built-in values. Load starts from Defaults and replaces them only with a complete
 * result from Parse, so a file with one bad entry changes nothing.
 */
#include "data/CardData.h"

#include "data/DataFields.h"

namespace td {

namespace {

using nlohmann::json;

// Which kinds a tab may hold: tier 1 to 3 towers, or (0) the rock and the hammers.
bool Fits(NodeDef d, int tier) {
    if (tier > 0) return TowerTier(d) == tier;
    return d == NodeDef::RockTower || (ToInt(d) >= ToInt(NodeDef::Hammer1) && ToInt(d) <= ToInt(NodeDef::Hammer3));
}

bool ReadTab(const json& tabs, const char* name, int tier, std::vector<NodeDef>& out, std::string& error) {
    const std::string where = std::string("tabs.") + name;
    // A missing tab comes back as null, fails the list test and is reported by name. value()
    // returns a copy, which the const reference keeps alive to the end of the function.
    const json& list = tabs.value(name, json());
    if (!list.is_array()) {
        error = where + " must be a list of card kinds";
        return false;
    }
    // The file's list replaces the built-in one rather than adding to it, so an empty list leaves
    // the tab empty.
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        std::optional<NodeDef> d = list[i].is_string() ? KindNamed(list[i].get<std::string>()) : std::nullopt;
        if (!d || !Fits(*d, tier)) {
            // The message gives the position counted from 0, such as "tabs.start2[3]" for the
            // fourth entry.
            error = where + "[" + std::to_string(i) + "] is not a card kind this tab can hold";
            return false;
        }
        out.push_back(*d);
    }
    return true;
}

std::optional<UpdateCore> CoreNamed(const std::string& name) {
    if (name == "Ruin") return UpdateCore::Ruin;
    if (name == "RangeUp") return UpdateCore::RangeUp;
    if (name == "Flame") return UpdateCore::Flame;
    return std::nullopt;
}

}  // namespace

CardData CardData::Defaults() {
    CardData d;
    for (NodeDef base : kTowerBaseKinds) {
        d.start1.push_back(base);
        // Relies on the three tiers of a tower having consecutive NodeDef values, with the base
        // kind as tier 1.
        d.start2.push_back(static_cast<NodeDef>(ToInt(base) + 1));
        d.start3.push_back(static_cast<NodeDef>(ToInt(base) + 2));
    }
    d.other = {NodeDef::RockTower, NodeDef::Hammer1, NodeDef::Hammer2, NodeDef::Hammer3};
    return d;
}

std::optional<CardData> CardData::Parse(const std::string& text, std::string& error) {
    json doc;
    if (!ParseObject(text, doc, error)) return std::nullopt;
    const json& tabs = doc.value("tabs", json());
    if (!tabs.is_object()) {
        error = "tabs is missing";
        return std::nullopt;
    }
    CardData d = Defaults();
    // Reading stops at the first tab that fails, so the error names that one, and the partly
    // filled d is dropped.
    if (!ReadTab(tabs, "start1", 1, d.start1, error) || !ReadTab(tabs, "start2", 2, d.start2, error) ||
        !ReadTab(tabs, "start3", 3, d.start3, error) || !ReadTab(tabs, "other", 0, d.other, error))
        return std::nullopt;
    // This section may be left out, which keeps the cores d already has; once present, it must
    // name a valid core for all three hammers.
    if (doc.contains("hammer_cores")) {
        const json& cores = doc["hammer_cores"];
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Hammer" + std::to_string(i + 1);
            // value() throws on anything but an object, so a section of another type is turned
            // into null here and ends in the ordinary error for Hammer1.
            const json& c = cores.is_object() ? cores.value(name, json()) : json();
            std::optional<UpdateCore> core = c.is_string() ? CoreNamed(c.get<std::string>()) : std::nullopt;
            if (!core) {
                error = "hammer_cores." + name + " must be \"Ruin\", \"RangeUp\" or \"Flame\"";
                return std::nullopt;
            }
            d.hammer_cores[static_cast<size_t>(i)] = *core;
        }
    }
    return d;
}

CardData CardData::Load() {
    CardData cards = Defaults();
    LoadDataFile("cards", "using the built-in card lists", [&](const std::string& text, std::string& error) {
        std::optional<CardData> d = Parse(text, error);
        // Assigned only after a full parse; the returned flag tells the loader whether the text
        // was accepted.
        if (d) cards = *d;
        return d.has_value();
    });
    return cards;
}

}  // namespace td
