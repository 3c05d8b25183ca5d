/*
 * Converts the save record to and from JSON and finds its flags by name. The three methods go
 * through VisitMembers and choose by field type at compile time, so a new field of an existing
 * type needs no change here once it is visited there. The ordered JSON type keeps members in
 * visiting order, where the default one would sort them by name.
 */
#include "core/SaveJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace td {

using Json = nlohmann::ordered_json;

namespace {
// The shortest decimal that reads back as the same float, so 0.3f is written "0.3".
double ShortestDouble(float f) {
    char buf[32];
    // Widening 0.3f directly would store 0.30000001192092896. to_chars writes no terminator, so
    // one is added before strtod reads the text.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}
}  // namespace

bool* SaveJson::Flag(const std::string& name) {
    bool* found = nullptr;
    VisitMembers(*this, [&](const char* member, auto& field) {
        // Other field types are skipped at compile time, so asking for "gem" gives null. The
        // pointer leads into this record and must not outlive it.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
            if (name == member) found = &field;
    });
    return found;
}

std::string SaveJson::ToJson() const {
    Json j = Json::object();
    VisitMembers(*this, [&](const char* name, const auto& field) {
        using F = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<F, float>)
            j[name] = ShortestDouble(field);
        else
            j[name] = field;
    });
    return j.dump();
}

std::optional<SaveJson> SaveJson::FromJson(const std::string& text, std::string* error) {
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "the record is not valid JSON" : "the record is not a JSON object";
        return std::nullopt;
    }
    SaveJson s;
    VisitMembers(s, [&](const char* name, auto& field) {
        auto it = j.find(name);
        if (it == j.end()) return;
        using F = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<F, bool>) {
            if (it->is_boolean()) field = it->template get<bool>();
        } else if constexpr (std::is_same_v<F, int>) {
            if (it->is_number_integer()) {
                // The range is tested as a double, so an integer too big even for int64_t cannot
                // wrap into range. A gem count of 3000000000 is ignored and stays 400.
                double v = it->template get<double>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    field = static_cast<int>(it->template get<int64_t>());
            }
        } else if constexpr (std::is_same_v<F, float>) {
            if (it->is_number()) field = it->template get<float>();
        } else {
            if (it->is_string()) field = it->template get<std::string>();
        }
    });
    return s;
}

}  // namespace td
