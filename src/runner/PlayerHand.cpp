/*
 * Turns taps and drags into pointer events and runs the caller's step_ after each one, so that the
 * game handles press, move and release in separate frames. The lookups are static and read the
 * current world without stepping it. SelectCard chains them: it slides the bar out, waits for it
 * to rest, opens the right tab and taps the card. Failures come back as false with a message in
 * the caller's error string.
 */
#include "runner/PlayerHand.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"

namespace td {

namespace {

// Press, move and release share this one pointer id, so they belong to the same gesture.
constexpr int kMouse = -1;

// An object without a RectTransform gives (-1, -1), which Reachable turns down as off screen.
Vector2 Centre(const GameObject* obj) {
    const RectTransform* rect = obj->GetComponent<RectTransform>();
    if (!rect) return Vector2(-1);
    const Rect r = rect->GetScreenRect();
    return Vector2(r.x + r.width / 2, r.y + r.height / 2);
}

// A tap at the object's centre would reach it (or something inside it).
bool Reachable(const GameObject* obj) {
    const Vector2 c = Centre(obj);
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) || c.y > static_cast<float>(Screen::height()))
        return false;
    RaycastResult hit = EventSystem::RaycastUI(c);
    return hit.isValid() && (hit.gameObject.get() == obj || hit.gameObject->transform()->IsChildOf(obj->transform()));
}

const char* TabButton(NodeDef kind) {
    // Kinds without a tower base must leave here, because the lookup below needs a tier from 1 to
    // 3; tier 2, for example, reads index 1, "btn_tab2".
    if (TowerBaseKind(kind) == NodeDef::None) return "btn_tab_other";
    static const char* const tabs[] = {"btn_tab1", "btn_tab2", "btn_tab3"};
    return tabs[TowerTier(kind) - 1];
}

}  // namespace

void PlayerHand::Tap(Vector2 screen) {
    EventSystem::PointerDown(kMouse, screen);
    step_();
    EventSystem::PointerUp(kMouse, screen);
    step_();
}

void PlayerHand::Drag(Vector2 from, Vector2 delta, int steps) {
    EventSystem::PointerDown(kMouse, from);
    step_();
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start rather than added to the last one, so rounding
        // does not build up: with 10 steps and a delta of 50 pixels, the third move is 15 pixels
        // from the start.
        EventSystem::PointerMove(kMouse, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        step_();
    }
    EventSystem::PointerUp(kMouse, from + delta);
    step_();
}

std::optional<Vector2> PlayerHand::CellPoint(int x, int y) {
    Camera* cam = Camera::main();
    GameObject* board = World::Current().Find("Board");
    if (!cam || !board) return std::nullopt;
    const Vector3 world = board->transform()->TransformPoint(Vector3(static_cast<float>(x), 0, static_cast<float>(y)));
    const Vector3 s = cam->WorldToScreenPoint(world);
    // At or behind the camera the projected x and y mean nothing, so there is no point to tap.
    if (s.z <= 0) return std::nullopt;
    return Vector2(s.x, s.y);
}

bool PlayerHand::TapCell(int x, int y, std::string& error) {
    std::optional<Vector2> p = CellPoint(x, y);
    const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (!p || p->x < 0 || p->y < 0 || p->x >= static_cast<float>(Screen::width()) || p->y >= static_cast<float>(Screen::height())) {
        error = cell + " is not on screen (drag the view first)";
        return false;
    }
    // Any interface hit at this point would take the tap instead of the board, so it is reported
    // by name and nothing is pressed.
    if (RaycastResult hit = EventSystem::RaycastUI(*p); hit.isValid()) {
        error = cell + " is covered by " + hit.gameObject->name + " on screen";
        return false;
    }
    Tap(*p);
    return true;
}

Button* PlayerHand::FindButton(const std::string& name) {
    // Objects may share a name; those that are disabled or covered are passed over until one can
    // really be tapped.
    for (Button* b : World::Current().FindObjectsOfType<Button>())
        if (b->gameObject()->name == name && b->interactable && Reachable(b->gameObject())) return b;
    return nullptr;
}

bool PlayerHand::PressButton(const std::string& name, std::string& error) {
    Button* b = FindButton(name);
    if (!b) {
        error = "no button \"" + name + "\" is on screen";
        return false;
    }
    Tap(Centre(b->gameObject()));
    return true;
}

CardBase* PlayerHand::FindCard(NodeDef kind) {
    BackpackPanelManager* pack = BackpackPanelManager::Instance.get();
    return pack ? pack->FindCard(kind) : nullptr;
}

bool PlayerHand::StepUntil(const std::function<bool()>& ready, int frames) {
    // When the loop stops because ready() held, it is asked again with no frame between, so a
    // predicate must give the same answer twice in a row. tab_at_rest does: the second call
    // compares the same position with itself.
    for (int i = 0; i < frames && !ready(); ++i) step_();
    return ready();
}

bool PlayerHand::SelectCard(NodeDef kind, std::string& error) {
    BackpackPanelManager* pack = BackpackPanelManager::Instance.get();
    if (!pack) {
        error = "there is no card bar";
        return false;
    }
    if (!pack->is_show && !PressButton("btn_cards", error)) return false;
    const char* tab = TabButton(kind);
    // The bar slides: tap it only once it has come to rest, as a player would.
    Vector2 last(-1);
    auto tab_at_rest = [tab, &last] {
        Button* b = FindButton(tab);
        const Vector2 now = b ? Centre(b->gameObject()) : Vector2(-1);
        // At rest means the same centre on two calls in a row. The test of b matters because a
        // missing button gives (-1, -1), which is also the starting value of last.
        const bool rest = b && now == last;
        last = now;
        return rest;
    };
    if (!StepUntil(tab_at_rest, 120)) {
        error = std::string("the card bar did not come out (no ") + tab + ")";
        return false;
    }
    // The tab is pressed only when the open one does not already hold the card.
    if (!FindCard(kind) && !PressButton(tab, error)) return false;
    auto card_reachable = [kind] {
        CardBase* card = FindCard(kind);
        return card && Reachable(card->gameObject());
    };
    if (!StepUntil(card_reachable, 120)) {
        error = "no card " + NodeDefName(kind) + " is on the card bar";
        return false;
    }
    // The wait has just found this card and no frame has run since, so the lookup is not null
    // here.
    Tap(Centre(FindCard(kind)->gameObject()));
    return true;
}

}  // namespace td
