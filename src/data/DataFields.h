// What the readers of assets/data share: the one colour parser, checked reads of numbers and
// colours that name the faulty entry, tables of {name, member, minimum} that map a JSON object
// onto a struct, and the load step that logs a fault once, naming the file and the entry.
//
//   const NumberField<TowerValues> kNumbers[] = {{"base_attack", &TowerValues::base_attack, 0}, ...};
//   if (!ReadNumberFields(obj, "AcidTower1", kNumbers, values, error)) ...   // error: "AcidTower1.base_attack: ..."
//
// Errors read "<entry>: <what was expected>"; LoadDataFile puts the file in front of them.
#pragma once

#include "core/GameEnums.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace td {

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(const std::string& text);

// The kind of a member name ("AcidTower1", "RockTower", "Hammer2").
std::optional<NodeDef> KindNamed(const std::string& name);

// The document as an object, or false with `error` "not a JSON object".
bool ParseObject(const std::string& text, nlohmann::json& doc, std::string& error);

// Each read leaves `out` alone and names `where` in `error` when the value does not fit.
bool ReadNumber(const nlohmann::json& v, const std::string& where, float min, float& out, std::string& error);
// A whole number from `lo` to `hi`.
bool ReadWhole(const nlohmann::json& v, const std::string& where, int lo, int hi, int& out, std::string& error);
bool ReadColor(const nlohmann::json& v, const std::string& where, Color& out, std::string& error);
// A non-empty list of colours.
bool ReadColors(const nlohmann::json& v, const std::string& where, std::vector<Color>& out, std::string& error);
// The entry `key` of the object `obj`; false with "<where>.<key>: missing" when it is not there.
bool Require(const nlohmann::json& obj, const std::string& where, const char* key, std::string& error);

template <class T>
struct NumberField {
    const char* name;
    float T::*member;
    float min;
};

template <class T>
struct ColorField {
    const char* name;
    Color T::*member;
};

// "<where>.<key>" or just the key for the top level of a file.
inline std::string EntryName(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// The field of `table` named `key`, or null.
template <class Field, size_t N>
const Field* FindField(const Field (&table)[N], const std::string& key) {
    for (const Field& f : table)
        if (key == f.name) return &f;
    return nullptr;
}

// Every field of `table` that `obj` holds; the others keep their values.
template <class T, size_t N>
bool ReadNumberFields(const nlohmann::json& obj, const std::string& where, const NumberField<T> (&table)[N], T& out,
                      std::string& error) {
    for (const NumberField<T>& f : table)
        if (obj.contains(f.name) && !ReadNumber(obj[f.name], EntryName(where, f.name), f.min, out.*(f.member), error))
            return false;
    return true;
}

// Every field of `table`, each one required.
template <class T, size_t N>
bool ReadColorFields(const nlohmann::json& obj, const std::string& where, const ColorField<T> (&table)[N], T& out,
                     std::string& error) {
    for (const ColorField<T>& f : table)
        if (!Require(obj, where, f.name, error) || !ReadColor(obj[f.name], EntryName(where, f.name), out.*(f.member), error))
            return false;
    return true;
}

// Reads assets/data/<name>.json and hands its text to `apply`. A missing file or a fault
// `apply` reports is logged once as "game data: assets/data/<name>.json: <error>; <fallback>".
bool LoadDataFile(const std::string& name, const std::string& fallback,
                  const std::function<bool(const std::string& text, std::string& error)>& apply);

}  // namespace td
