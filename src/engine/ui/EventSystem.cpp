// Pointer hit tests and event delivery. See EventSystem.h.
#include "engine/ui/EventSystem.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/FloorSurface.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <map>

namespace td {

namespace {

struct PointerState {
    PointerEventData data;
    bool pressed = false;
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

// Components of `obj` implementing handler H, active and enabled, as live refs: a handler may
// deactivate or destroy things while the others still wait for their call.
template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* obj) {
    std::vector<Ref<Component>> out;
    if (!obj) return out;
    for (const auto& c : obj->components())
        if (FastCast<H>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

// The nearest object from `obj` upward with an active handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* obj) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

template <class H, class F>
bool Execute(GameObject* obj, F call) {
    auto handlers = HandlersOn<H>(obj);
    for (auto& ref : handlers)
        if (ref && ref->isActiveAndEnabled()) call(*dynamic_cast<H*>(ref.get()));
    return !handlers.empty();
}

// UI graphics under the point, topmost first (only the first when `firstOnly`).
std::vector<RaycastResult> RaycastUi(World& world, Vector2 screen, bool firstOnly) {
    std::vector<RaycastResult> out;
    // Bars over the board live on world-space canvases, which a tap never hits.
    std::vector<UiElement> elements = UiTree::CollectOverlay(world);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->Raycast(screen, it->ScreenRect())) continue;
        RaycastResult r;
        r.gameObject = it->graphic->gameObject();
        r.screenPosition = screen;
        r.isUI = true;
        out.push_back(r);
        if (firstOnly) break;
    }
    return out;
}

// Floor surfaces along the main camera's ray, nearest first.
std::vector<RaycastResult> RaycastFloor(World& world, Vector2 screen) {
    std::vector<RaycastResult> out;
    Camera* cam = Camera::main();
    if (!cam) return out;
    Ray ray = cam->ScreenPointToRay(screen);
    for (FloorSurface* s : world.FindObjectsOfType<FloorSurface>()) {
        float d = 0;
        if (!s->enabled() || !s->Raycast(ray, d)) continue;
        RaycastResult r;
        r.gameObject = s->gameObject();
        r.screenPosition = screen;
        r.worldPosition = ray.GetPoint(d);
        r.distance = d;
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    return out;
}

RaycastResult FirstHit(Vector2 screen) {
    if (!World::HasCurrent()) return {};
    World& world = World::Current();
    auto ui = RaycastUi(world, screen, true);
    if (!ui.empty()) return ui.front();
    auto floor = RaycastFloor(world, screen);
    return floor.empty() ? RaycastResult{} : floor.front();
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const Transform* t = of ? of->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Exit for the objects the pointer left, enter for those it came over (the hit and its
// ancestors, as far as they differ).
void UpdateHover(PointerEventData& e, GameObject* now) {
    GameObject* before = e.pointerEnter.get();
    if (before == now) return;
    for (Transform* t = before ? before->transform() : nullptr; t; t = t->parent()) {
        if (now && IsAncestorOrSelf(t->gameObject(), now)) break;
        Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    e.pointerEnter = now;
    std::vector<GameObject*> entered;
    for (Transform* t = now ? now->transform() : nullptr; t; t = t->parent()) {
        if (before && IsAncestorOrSelf(t->gameObject(), before)) break;
        entered.push_back(t->gameObject());
    }
    for (GameObject* g : entered) Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void Track(PointerEventData& e, Vector2 screen) {
    e.delta = screen - e.position;
    e.position = screen;
    e.pointerCurrentRaycast = FirstHit(screen);
}

void EndPress(int id, bool allowClick) {
    auto it = Pointers().find(id);
    if (it == Pointers().end() || !it->second.pressed) return;
    PointerEventData& e = it->second.data;
    GameObject* press = e.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    if (allowClick && press && press == clickTarget && e.eligibleForClick) {
        double now = World::HasCurrent() ? World::Current().time.realtime : 0;
        e.clickCount = (now - e.clickTime < 0.3) ? e.clickCount + 1 : 1;
        e.clickTime = now;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging && e.pointerDrag)
        Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    it->second.pressed = false;
}

void HandleDown(int id, Vector2 screen) {
    EndPress(id, false);  // a second press without a release: the first one ends unclicked
    PointerState& p = Pointers()[id];
    PointerEventData& e = p.data;
    e.pointerId = id;
    e.position = screen;
    e.delta = {0, 0};
    e.pressPosition = screen;
    e.pointerCurrentRaycast = e.pointerPressRaycast = FirstHit(screen);
    e.dragging = false;
    e.eligibleForClick = true;
    p.pressed = true;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
    UpdateHover(e, hit);

    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A press is taken by its down handler, or else by the object that would take its click.
    e.pointerPress = down ? down : HandlerObject<IPointerClickHandler>(hit);
    e.pointerDrag = HandlerObject<IDragHandler>(hit);
}

void HandleMove(int id, Vector2 screen) {
    PointerState& p = Pointers()[id];
    PointerEventData& e = p.data;
    e.pointerId = id;
    Track(e, screen);
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.get());
    if (!p.pressed || !e.pointerDrag) return;
    if (!e.dragging && glm::length(screen - e.pressPosition) >= EventSystem::pixelDragThreshold()) {
        e.dragging = true;
        e.eligibleForClick = false;  // a press that became a drag is not a tap
        Execute<IBeginDragHandler>(e.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        if (e.pointerPress && e.pointerPress != e.pointerDrag) {
            // The press belonged to something else (a button under a draggable panel): let it go.
            Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress = nullptr;
        }
    }
    if (e.dragging && e.pointerDrag) Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void HandleUp(int id, Vector2 screen) {
    auto it = Pointers().find(id);
    if (it == Pointers().end() || !it->second.pressed) return;
    PointerEventData& e = it->second.data;
    Track(e, screen);
    EndPress(id, true);
    // A finger that lifts is over nothing any more; the mouse stays where it is.
    UpdateHover(e, id < 0 ? e.pointerCurrentRaycast.gameObject.get() : nullptr);
}

void Post(std::function<void()> event) {
    if (World::HasCurrent()) World::Current().PostInput(std::move(event));
}

}  // namespace

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    Post([pointerId, screen] { HandleDown(pointerId, screen); });
}
void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    Post([pointerId, screen] { HandleMove(pointerId, screen); });
}
void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    Post([pointerId, screen] { HandleUp(pointerId, screen); });
}

void EventSystem::CancelAll() {
    std::vector<int> ids;
    for (auto& [id, p] : Pointers()) ids.push_back(id);
    for (int id : ids) {
        EndPress(id, false);
        UpdateHover(Pointers()[id].data, nullptr);
    }
    Pointers().clear();
}

RaycastResult EventSystem::RaycastUI(Vector2 screen) {
    if (!World::HasCurrent()) return {};
    auto ui = RaycastUi(World::Current(), screen, true);
    return ui.empty() ? RaycastResult{} : ui.front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    if (!World::HasCurrent()) return {};
    auto out = RaycastUi(World::Current(), screen, false);
    auto floor = RaycastFloor(World::Current(), screen);
    out.insert(out.end(), floor.begin(), floor.end());
    return out;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) { return RaycastUI(screen).isValid(); }

bool EventSystem::IsPointerDown(int pointerId) {
    auto it = Pointers().find(pointerId);
    return it != Pointers().end() && it->second.pressed;
}

float EventSystem::pixelDragThreshold() {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : 96.0f;
    return std::max(5.0f, 10.0f * dpi / 160.0f);
}

}  // namespace td
