/*
 * Turns JSON values into checked C++ values and reports the first fault as text. The Read
 * functions test type and range before they write, so a caller can chain them and stop at the
 * first failure. LoadDataFile is the outer step: it fetches the asset, runs the caller's parser on
 * the text and logs one line that joins the file, the fault and the fallback.
 */
#include "data/DataFields.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace td {

using nlohmann::json;

std::optional<Color> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // Eight digits carry alpha in the low byte: "#ff800080" gives v = 0xff800080, so the shift
    // leaves ff8000 and alpha is 0x80 / 255, about 0.5.
    if (text.size() == 7) return Color::Hex(v);
    return Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
}

std::optional<NodeDef> KindNamed(const std::string& name) {
    for (int v = 0; v <= 255; ++v)
        if (NodeDefName(static_cast<NodeDef>(v)) == name) return static_cast<NodeDef>(v);
    return std::nullopt;
}

bool ParseObject(const std::string& text, json& doc, std::string& error) {
    // With exceptions switched off, bad syntax yields a discarded value, which the next check
    // turns into an error.
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

bool ReadNumber(const json& v, const std::string& where, float min, float& out, std::string& error) {
    if (!v.is_number() || v.get<float>() < min) {
        error = where + ": expected a number of at least " + std::to_string(min);
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadWhole(const json& v, const std::string& where, int lo, int hi, int& out, std::string& error) {
    // The bounds are tested at 64 bits before narrowing to int, so 4294967297 is refused and
    // cannot wrap to 1. A value written 6.0 is refused too, as it is stored as a float.
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
        error = where + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ReadColor(const json& v, const std::string& where, Color& out, std::string& error) {
    std::optional<Color> c = v.is_string() ? ParseColor(v.get<std::string>()) : std::nullopt;
    if (!c) {
        error = where + ": expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    out = *c;
    return true;
}

bool ReadColors(const json& v, const std::string& where, std::vector<Color>& out, std::string& error) {
    if (!v.is_array() || v.empty()) {
        error = where + ": expected a list of colours";
        return false;
    }
    // Filled aside and moved out at the end, so a bad third colour leaves the caller's list as it
    // was.
    std::vector<Color> list(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadColor(v[i], where + "[" + std::to_string(i) + "]", list[i], error)) return false;
    out = std::move(list);
    return true;
}

bool Require(const json& obj, const std::string& where, const char* key, std::string& error) {
    if (obj.is_object() && obj.contains(key)) return true;
    error = EntryName(where, key) + ": missing";
    return false;
}

bool LoadDataFile(const std::string& name, const std::string& fallback,
                  const std::function<bool(const std::string& text, std::string& error)>& apply) {
    const std::string file = "game data: assets/data/" + name + ".json";
    std::optional<std::string> text = Resources::LoadText("data/" + name);
    if (!text) {
        Log::Line(file + " is missing; " + fallback);
        return false;
    }
    std::string error;
    if (apply(*text, error)) return true;
    Log::Line(file + ": " + error + "; " + fallback);
    return false;
}

}  // namespace td
