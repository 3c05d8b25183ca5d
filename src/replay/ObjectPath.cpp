/*
 * Turns an object into a text path and finds the object at such a path again. Writing climbs from
 * the object to its root, putting each parent's segment in front; reading splits and checks the
 * whole path first, then walks down from the roots one segment at a time. Both sides count
 * same-named siblings in child order, so a path holds only while names and that order agree.
 */
#include "replay/ObjectPath.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace td {

namespace {

// The unsigned char matters: a byte such as 0xC3 would otherwise be negative and print as more
// than two digits. "Buy #2" becomes "Buy%20%232", so '/' and '#' in a path are only separators.
std::string Escape(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c <= ' ' || c >= 0x7f || c == '%' || c == '/' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 2 < word.size()) {
            unsigned v = 0;
            if (std::sscanf(word.substr(i + 1, 2).c_str(), "%2x", &v) == 1) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += word[i];
    }
    return out;
}

// A root, or a null object, has the world's roots as its siblings.
std::vector<GameObject*> Siblings(const World& world, const GameObject* obj) {
    std::vector<GameObject*> out;
    if (const Transform* parent = obj ? obj->transform()->parent() : nullptr) {
        for (Transform* t : parent->children()) out.push_back(t->gameObject());
        return out;
    }
    return world.Roots();
}

std::string Segment(const World& world, const GameObject* obj) {
    int index = 0;
    // Among children btn, img, btn the last gets "btn#1": only earlier siblings of the same name
    // count.
    for (const GameObject* s : Siblings(world, obj)) {
        if (s == obj) break;
        if (s->name == obj->name) ++index;
    }
    return Escape(obj->name) + "#" + std::to_string(index);
}

}  // namespace

std::string ObjectPath(const GameObject* obj) {
    if (!obj) return "";
    const World& world = World::Current();
    std::string path = Segment(world, obj);
    for (const Transform* t = obj->transform()->parent(); t; t = t->parent()) path = Segment(world, t->gameObject()) + "/" + path;
    return path;
}

bool ParseObjectPath(const std::string& path, std::vector<std::pair<std::string, int>>& segments) {
    segments.clear();
    if (path.empty() || path.size() > 4096) return false;
    // The <= lets a trailing '/' yield one more, empty segment, which is then refused.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string seg = path.substr(start, end - start);
        const size_t hash = seg.rfind('#');
        int index = -1;
        if (hash == std::string::npos || hash == 0) return false;
        auto [p, ec] = std::from_chars(seg.data() + hash + 1, seg.data() + seg.size(), index);
        // The number must fill the rest of the segment: "bar#", "bar#1x", "bar#-1" and values too
        // large for int all fail.
        if (ec != std::errc() || p != seg.data() + seg.size() || index < 0 || hash + 1 == seg.size()) return false;
        segments.emplace_back(Unescape(seg.substr(0, hash)), index);
        start = end + 1;
    }
    return true;
}

GameObject* FindObjectByPath(const World& world, const std::string& path) {
    std::vector<std::pair<std::string, int>> segments;
    if (!ParseObjectPath(path, segments)) return nullptr;
    std::vector<GameObject*> candidates = world.Roots();
    GameObject* found = nullptr;
    for (const auto& [name, want] : segments) {
        found = nullptr;
        int index = 0;
        // index grows only on a name match, as && stops before it otherwise.
        for (GameObject* c : candidates)
            if (c->name == name && index++ == want) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        candidates.clear();
        for (Transform* t : found->transform()->children()) candidates.push_back(t->gameObject());
    }
    return found && !found->IsDestroying() ? found : nullptr;
}

}  // namespace td
