/*
 * Decides which rounds are mixed waves and which kind each one sends, from built-in values that a
 * JSON text may override. Apply edits a copy and puts it in place once the whole text has passed.
 * IsSpecialRound is the question to ask first: it answers false for an empty kinds list, and
 * KindOfRound relies on that list having an entry.
 */
#include "data/MixedWavesSchedule.h"

#include "data/DataFields.h"

#include <algorithm>

namespace td {

using nlohmann::json;

const std::vector<std::string>& MixedWavesSchedule::KnownKinds() {
    static const std::vector<std::string> names{"Zombie1", "Zombie2", "Zombie3",   "Zombie4", "Zombie5",
                                                "Vampire", "Mutant",  "Parasite1", "Laygo"};
    return names;
}

namespace {

bool ReadInt(const json& doc, const char* name, int lo, int hi, int& out, std::string& error) {
    return !doc.contains(name) || ReadWhole(doc[name], name, lo, hi, out, error);  // absent: the built-in value
}

}  // namespace

bool MixedWavesSchedule::Apply(const std::string& text, std::string& error) {
    json doc;
    if (!ParseObject(text, doc, error)) return false;
    MixedWavesSchedule s = *this;
    if (!ReadInt(doc, "first_level", 1, 10, s.first_level, error) || !ReadInt(doc, "last_level", 1, 10, s.last_level, error) ||
        !ReadInt(doc, "first_day", 1, 999, s.first_day, error) || !ReadInt(doc, "every", 1, 999, s.every, error) ||
        !ReadInt(doc, "patch_level", 0, 10, s.patch_level, error))
        return false;
    // Compared after both reads, with the current values standing in for absent ones: a file that
    // gives only last_level 5 fails against the built-in first_level 6.
    if (s.last_level < s.first_level) {
        error = "last_level: expected a level at or after first_level";
        return false;
    }
    if (doc.contains("kinds")) {
        const json& list = doc["kinds"];
        if (!list.is_array() || list.empty()) {
            error = "kinds: expected a list of kind names";
            return false;
        }
        // The file's list replaces the built-in one rather than adding to it. Repeats are accepted
        // and give a kind more turns.
        s.kinds.clear();
        const auto& known = KnownKinds();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string name = list[i].is_string() ? list[i].get<std::string>() : "";
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                error = "kinds[" + std::to_string(i) + "]: expected one of Zombie1-Zombie5, Vampire, Mutant, Parasite1, Laygo";
                return false;
            }
            s.kinds.push_back(name);
        }
    }
    if (doc.contains("patch_cells")) {
        const json& list = doc["patch_cells"];
        if (!list.is_array()) {
            error = "patch_cells: expected a list of [x, y] cells";
            return false;
        }
        // Unlike kinds, an empty list is accepted here and leaves no patch cells.
        s.patch_cells.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            // Only the playing field: the border and the corridors are the board's own.
            auto inField = [](const json& v) { return v.is_number_integer() && v.get<int>() >= 2 && v.get<int>() <= 16; };
            if (!c.is_array() || c.size() != 2 || !inField(c[0]) || !inField(c[1])) {
                error = "patch_cells[" + std::to_string(i) + "]: expected a cell [x, y] of the playing field (2 to 16)";
                return false;
            }
            s.patch_cells.push_back({c[0].get<int>(), c[1].get<int>()});
        }
    }
    *this = std::move(s);
    return true;
}

bool MixedWavesSchedule::IsSpecialRound(int level, int round) const {
    if (level < first_level || level > last_level || round < first_day || kinds.empty()) return false;
    if (round % 5 == 0) return false;  // boss rounds keep their boss
    // With first_day 3 and every 4 this picks rounds 3, 7, 11, 19 and 23; 15 would fit but is a
    // multiple of 5. Apply keeps every at 1 or more, so the remainder is defined.
    return (round - first_day) % every == 0;
}

const std::string& MixedWavesSchedule::KindOfRound(int round) const {
    // Turns count from first_day in steps of every, and a skipped boss round still uses one up:
    // round 11 is turn 2, 15 is turn 3, 19 is turn 4. Rounds before first_day are held at turn 0.
    const size_t turn = static_cast<size_t>(std::max(0, round - first_day) / every);
    return kinds[turn % kinds.size()];
}

MixedWavesSchedule MixedWavesSchedule::Load() {
    MixedWavesSchedule s;
    LoadDataFile("mixed_waves", "using the built-in values", [&](const std::string& text, std::string& error) { return s.Apply(text, error); });
    return s;
}

}  // namespace td
