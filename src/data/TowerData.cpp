/*
 * Turns the text of the tower data file into one stat block per tower kind and answers lookups
 * from it. Load passes the text to Apply, which hands the entries to ReadKind (and their shells to
 * ReadShell) and replaces the object's values only once the whole document has passed. The two
 * field tables tie JSON keys to struct members, so the readers need no branch per number. The
 * first fault ends the reading, and Of falls back to default values for a kind without an entry.
 */
#include "data/TowerData.h"

#include "data/DataFields.h"

namespace td {

using nlohmann::json;

namespace {

// A row gives a JSON key, the member it fills and the min handed to ReadNumber.
const NumberField<TowerValues> kNumbers[] = {
    {"base_attack", &TowerValues::base_attack, 0},
    {"attack_grow_up_ratio", &TowerValues::attack_grow_up_ratio, 0},
    {"base_attack_interval", &TowerValues::base_attack_interval, 0.05f},
    {"attack_interval_grow_up_ratio", &TowerValues::attack_interval_grow_up_ratio, 0},
    {"base_attack_range", &TowerValues::base_attack_range, 0},
    {"attack_range_grow_up_ratio", &TowerValues::attack_range_grow_up_ratio, 0},
    {"per_second_rotate", &TowerValues::per_second_rotate, 1},
    {"tower_attack_speed", &TowerValues::tower_attack_speed, 0},
    {"tower_attack_range", &TowerValues::tower_attack_range, 0},
};

const NumberField<ShellValues> kShellNumbers[] = {
    {"m_RotSpeed", &ShellValues::m_RotSpeed, 1},
    {"attack_range", &ShellValues::attack_range, 0.1f},
    {"scale", &ShellValues::scale, 0.01f},
};

// The highest stat level a tower reaches: shown level 10 at an even star grade.
constexpr float kTopStatLevel = 20;

bool ReadShell(const json& j, const std::string& where, ShellValues& out, std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const NumberField<ShellValues>* f = FindField(kShellNumbers, it.key());
        if (!f) {
            error = where + "." + it.key() + ": not a shell value";
            return false;
        }
        if (!ReadNumber(it.value(), where + "." + it.key(), f->min, out.*(f->member), error)) return false;
    }
    return true;
}

bool ReadKind(const json& j, const std::string& where, TowerValues& out, std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = where + "." + key;
        if (key == "shell") {
            if (!ReadShell(it.value(), at, out.shell, error)) return false;
        } else if (key == "attack_count") {
            // The type test comes first, so the value is only taken from integers; 2.0 is a
            // floating-point number to the parser and is refused.
            if (!it.value().is_number_integer() || it.value().get<int>() < 1) {
                error = at + ": expected a whole number of at least 1";
                return false;
            }
            out.attack_count = it.value().get<int>();
        } else if (key == "name_key" || key == "detail_key") {
            if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                error = at + ": expected a text key";
                return false;
            }
            (key == "name_key" ? out.name_key : out.detail_key) = it.value().get<std::string>();
        } else {
            const NumberField<TowerValues>* f = FindField(kNumbers, key);
            if (!f) {
                error = at + ": not a tower value";
                return false;
            }
            if (!ReadNumber(it.value(), at, f->min, out.*(f->member), error)) return false;
        }
    }
    // Level 1 has the base interval, so level 20 has taken off 19 steps. A base of 1 s with a
    // growth of 0.04 ends at 0.24 s and passes; 0.06 would end at -0.14 s and fails. Tested after
    // the loop because the two fields may come in either order or be left at their defaults.
    if (out.base_attack_interval - (kTopStatLevel - 1) * out.attack_interval_grow_up_ratio < 0.05f) {
        error = where + ": the attack interval falls below 0.05 s before stat level 20";
        return false;
    }
    return true;
}

}  // namespace

std::vector<NodeDef> TowerData::Kinds() {
    std::vector<NodeDef> out;
    // The tiers are found by adding 0, 1 and 2 to the base kind, so a family's three enumerators
    // must stay consecutive.
    for (NodeDef base : kTowerBaseKinds)
        for (int tier = 0; tier < 3; ++tier) out.push_back(static_cast<NodeDef>(ToInt(base) + tier));
    out.push_back(NodeDef::RockTower);
    return out;
}

bool TowerData::Apply(const std::string& text, std::string& error) {
    json doc;
    if (!ParseObject(text, doc, error)) return false;
    std::map<std::string, NodeDef> byName;
    for (NodeDef k : Kinds()) byName[NodeDefName(k)] = k;
    TowerData next;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto kind = byName.find(it.key());
        if (kind == byName.end()) {
            error = it.key() + ": not a tower kind";
            return false;
        }
        // The lookup creates the entry with its built-in values, so fields the file omits keep
        // them; an empty object is a valid entry.
        if (!ReadKind(it.value(), it.key(), next.kinds[kind->second], error)) return false;
    }
    for (NodeDef k : Kinds())
        if (!next.kinds.count(k)) {
            error = NodeDefName(k) + ": missing";
            return false;
        }
    *this = std::move(next);
    return true;
}

const TowerValues& TowerData::Of(NodeDef kind) const {
    // Static, so the reference returned for a missing kind stays valid after the call.
    static const TowerValues plain;
    auto it = kinds.find(kind);
    return it != kinds.end() ? it->second : plain;
}

TowerData TowerData::Load() {
    TowerData data;
    LoadDataFile("towers", "using the built-in tower values",
                 [&](const std::string& text, std::string& error) { return data.Apply(text, error); });
    return data;
}

}  // namespace td
