// Answers to the page's questions about the running game. See WebPageApi.h.
#include "platform/WebPageApi.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace td {

namespace {

using nlohmann::json;

// A screen rectangle as the client box that covers it: [left, top, width, height].
json ClientRect(const Rect& r, const WebLayout& layout) {
    // Two opposite corners are converted and then sorted, so width and height come out
    // non-negative even where the mapping flips an axis.
    Vector2 a = layout.ToClient({r.x, r.y}), b = layout.ToClient({r.xMax(), r.yMax()});
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return json::array({left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top});
}

// The labels shown on the object and its descendants, in drawing order (own first).
void LabelsOf(const GameObject* obj, json& out) {
    // A disabled Text adds nothing, but the search still goes on into the children. An inactive
    // child drops its whole branch; the object asked about is not itself tested for being active.
    if (const Text* t = obj->GetComponent<Text>(); t && t->enabled()) out.push_back(t->text);
    for (const Transform* c : obj->transform()->children())
        if (c->gameObject()->activeSelf()) LabelsOf(c->gameObject(), out);
}

// "text": the first label (a button's caption), "texts": all of them (a card's name and count).
void AddLabels(const GameObject* obj, json& j) {
    json texts = json::array();
    LabelsOf(obj, texts);
    // With no label found, "text" is still present as an empty string and "texts" as an empty
    // array, so a reader can count on both keys.
    j["text"] = texts.empty() ? "" : texts[0];
    j["texts"] = texts;
}

// Climbs from the object toward its root and stops at the nearest one with an enabled click
// handler, so a label inside a button resolves to the button. Null when obj is null or nothing on
// the way handles clicks.
const GameObject* ClickTargetOf(const GameObject* obj) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c->enabled() && dynamic_cast<const IPointerClickHandler*>(c.get())) return t->gameObject();
    return nullptr;
}

bool OnScreen(const Rect& r) {
    // Partial overlap is enough: x = -10 with width 30 reaches 20 and passes. A rectangle that
    // only touches an edge, or has no area, does not.
    return r.width > 0 && r.height > 0 && r.xMax() > 0 && r.yMax() > 0 && r.x < static_cast<float>(Screen::width()) &&
           r.y < static_cast<float>(Screen::height());
}

void CollectTargets(const GameObject* obj, const WebLayout& layout, json& out) {
    // Returning here prunes the whole subtree, which is why testing activeSelf is enough further
    // down.
    if (!obj->activeSelf()) return;
    const auto* rt = obj->GetComponent<RectTransform>();
    // The climb ends at the object itself only when it carries its own enabled handler, so plain
    // children of a button are not listed as extra targets.
    if (rt && ClickTargetOf(obj) == obj) {
        Rect r = rt->GetScreenRect();
        if (OnScreen(r)) {
            Vector2 centre = r.center();
            bool inside = centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(Screen::width()) &&
                          centre.y < static_cast<float>(Screen::height());
            // A target that is partly visible may have its centre off screen; it is still listed,
            // with "hit" false and no raycast made.
            RaycastResult hit = inside ? EventSystem::RaycastUI(centre) : RaycastResult{};
            // The raycast may land on a child graphic such as the caption, so the object hit is
            // climbed to its click target before it is compared.
            json j{{"path", WebPageApi::PathOf(obj)},
                   {"rect", ClientRect(r, layout)},
                   {"hit", hit.isValid() && ClickTargetOf(hit.gameObject.get()) == obj}};
            AddLabels(obj, j);
            out.push_back(std::move(j));
        }
    }
    // Runs whether or not this object was listed, so targets nested in plain containers or in
    // other targets are found too.
    for (const Transform* c : obj->transform()->children()) CollectTargets(c->gameObject(), layout, out);
}

}  // namespace

std::string WebPageApi::PathOf(const GameObject* obj) {
    std::string path;
    // Walks upward and puts each name in front: "value", then "coins/value", then
    // "hud/coins/value". A null object gives an empty path.
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

std::string WebPageApi::Describe(const World& world, std::string_view path, const WebLayout& layout) {
    const GameObject* obj = world.Find(path);
    // A miss returns the path as asked; a match returns the full path from the root, even when the
    // search was by bare name.
    if (!obj) return json{{"found", false}, {"path", path}}.dump();
    // "children" counts direct children that are themselves active, not deeper descendants.
    json j{{"found", true},
           {"path", PathOf(obj)},
           {"active", obj->activeInHierarchy()},
           {"children", std::count_if(obj->transform()->children().begin(), obj->transform()->children().end(),
                                      [](const Transform* c) { return c->gameObject()->activeSelf(); })}};
    AddLabels(obj, j);
    // An object without a RectTransform gets no "rect" key at all.
    if (const auto* rt = obj->GetComponent<RectTransform>()) j["rect"] = ClientRect(rt->GetScreenRect(), layout);
    return j.dump();
}

std::string WebPageApi::Targets(const World& world, const WebLayout& layout) {
    json out = json::array();
    for (const GameObject* root : world.Roots()) CollectTargets(root, layout, out);
    return out.dump();
}

std::string WebPageApi::WorldToClient(const World&, Vector3 point, const WebLayout& layout) {
    const Camera* cam = Camera::main();
    if (!cam) return json{{"visible", false}}.dump();
    Vector3 s = cam->WorldToScreenPoint(point);
    Vector2 c = layout.ToClient({s.x, s.y});
    // The depth test is needed because a point behind the camera can still project inside the
    // screen bounds. x and y are reported even when the point is not visible; only a missing
    // camera leaves them out.
    bool visible = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(Screen::width()) &&
                   s.y < static_cast<float>(Screen::height());
    return json{{"x", c.x}, {"y", c.y}, {"visible", visible}}.dump();
}

}  // namespace td
