// Pointer events: what is hit, in which order, taps against drags, the floor, and widgets.
#include "UiFixture.h"

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FloorSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace td;
using td::testing::UiFixture;

namespace {

// Records every pointer event it receives as "name:Event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    COMPONENT(Recorder)
public:
    // Borrowed, not owned: AddRecorder points it at the fixture's vector. While it is null, Add
    // drops the event, so a bare Recorder still works as a handler but leaves no trace.
    std::vector<std::string>* log = nullptr;
    Vector3 click_world{0};
    // Where the press began, copied at click time from the event's press raycast. The drag and
    // release handlers leave it alone, so it is meaningful after a Click has been logged.
    Vector3 press_world{0};
    Vector2 last_position{0};

    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Add("Click");
        click_world = e.pointerCurrentRaycast.worldPosition;
        press_world = e.pointerPressRaycast.worldPosition;
    }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    // Each drag event overwrites last_position, so tests see the position of the latest one. The
    // number of drags has to be read from the log instead.
    void OnDrag(PointerEventData& e) override {
        Add("Drag");
        last_position = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

private:
    // Joins the object's name and the event, as in "floor:Click". Recorders on different objects
    // can therefore share one log and still be told apart, with their relative order kept.
    void Add(const char* what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

// Accepts hits only on the left half of its own rectangle.
class LeftHalfFilter : public Component, public ICanvasRaycastFilter {
    COMPONENT(LeftHalfFilter)
public:
    // Compares in screen pixels, the space of both the argument and GetScreenRect. For a rectangle
    // from x = 0 to 200 the centre is 100: x = 50 passes, x = 150 is refused, and so is exactly
    // 100 because the comparison is strict.
    bool IsRaycastLocationValid(Vector2 screen) const override {
        Rect r = GetComponent<RectTransform>()->GetScreenRect();
        return screen.x < r.center().x;
    }
};

// Shared base for the pointer tests. Recorders write into one log, and a pointer call takes effect
// on handlers when the world is stepped, so a test feeds input, steps, then checks. Tap bundles
// these steps, while Hit asks the raycaster directly and needs no step.
class EventSystemTest : public UiFixture {
protected:
    // The log outlives each call but is not cleared here. A test that loops over cases has to
    // clear it itself before every round.
    Recorder* AddRecorder(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Returns null when no UI graphic is under the point, which lets tests compare a miss with
    // nullptr.
    GameObject* Hit(Vector2 p) { return EventSystem::RaycastUI(p).gameObject.get(); }
    void Tap(Vector2 p) {
        // Press and release share one position, so the movement is zero and the pair counts as a
        // tap. Both are queued, and the step below delivers them within one frame.
        EventSystem::PointerDown(0, p);
        EventSystem::PointerUp(0, p);
        world.Step(1 / 60.0f);
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostHitWinsByCanvasOrderThenHierarchy) {
    // Positions are lower-left corners, so back spans 0 to 200, front 50 to 150, child 0 to 60 and
    // popup 140 to 240 on both axes. The probe points below are picked from these overlaps.
    Image* back = MakeImage("back", root(), {0, 0}, {200, 200});
    Image* front = MakeImage("front", root(), {50, 50}, {100, 100});  // later sibling: on top
    Image* child = MakeImage("child", back->transform(), {0, 0}, {60, 60});
    Canvas* overlay = MakeCanvas("Overlay", 5);
    overlay->transform()->SetAsFirstSibling();  // creation and sibling order do not beat sort order
    Image* popup = MakeImage("popup", overlay->transform(), {140, 140}, {100, 100});

    // Here back and front overlap and child ends at 60, so sibling order alone decides.
    EXPECT_EQ(Hit({100, 100}), front->gameObject());
    EXPECT_EQ(Hit({10, 10}), child->gameObject());   // children draw over their parent
    // x = 160 is past front's right edge at 150, and y = 20 is below popup's lower edge at 140,
    // which leaves back as the single candidate.
    EXPECT_EQ(Hit({160, 20}), back->gameObject());
    EXPECT_EQ(Hit({145, 145}), popup->gameObject());  // higher sort order over everything
    EXPECT_EQ(Hit({500, 500}), nullptr);

    // Only active, enabled raycast targets count.
    struct Case {
        const char* what;
        // Called with true and then false, so each case puts front back as it was and the next one
        // starts from the same scene.
        std::function<void(bool)> set;  // true: make "front" unhittable
    };
    const Case cases[] = {
        {"not a raycast target", [&](bool off) { front->raycast_target = !off; }},
        {"disabled graphic", [&](bool off) { front->SetEnabled(!off); }},
        {"inactive object", [&](bool off) { front->gameObject()->SetActive(!off); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(true);
        // With front out of the running the hit must land on back, not on nothing: an unhittable
        // graphic lets the pointer through.
        EXPECT_EQ(Hit({100, 100}), back->gameObject());
        c.set(false);
        EXPECT_EQ(Hit({100, 100}), front->gameObject());
    }
    // A disabled canvas takes everything under it out.
    overlay->SetEnabled(false);
    // The point (145, 145) also lies inside front, which ends at 150, so with popup gone front is
    // the next one down.
    EXPECT_EQ(Hit({145, 145}), front->gameObject());
}

TEST_F(EventSystemTest, HitTestFilterOnTheObjectOrAnAncestorCanRefuse) {
    Image* under = MakeImage("under", root(), {0, 0}, {200, 100});
    // Same rectangle as under and a later sibling, so without a filter it would win at both probe
    // points.
    Image* round = MakeImage("round", root(), {0, 0}, {200, 100});
    round->gameObject()->AddComponent<LeftHalfFilter>();
    EXPECT_EQ(Hit({50, 50}), round->gameObject());
    EXPECT_EQ(Hit({150, 50}), under->gameObject());  // refused: falls through to what is below

    // A filter on a parent applies to its children, as long as it is enabled.
    Image* inner = MakeImage("inner", round->transform(), {0, 0}, {200, 100});
    // inner has no filter of its own and covers the full width. It is still refused at x = 150
    // because the filter on round has its centre at x = 100.
    EXPECT_EQ(Hit({150, 50}), under->gameObject());
    round->GetComponent<LeftHalfFilter>()->SetEnabled(false);
    // With the filter off, plain drawing order is back: inner is a child of round and so lies
    // above both round and under.
    EXPECT_EQ(Hit({150, 50}), inner->gameObject());
}

TEST_F(EventSystemTest, ClickReachesTheButtonThroughItsLabelInTheInputPhase) {
    Image* img = MakeImage("button", root(), {100, 100}, {200, 80});
    auto* button = img->gameObject()->AddComponent<Button>();
    // The label covers the whole button, so a press at (150, 120) meets the label first. The click
    // has to climb from there to the parent that handles it.
    auto* label = MakeRect("label", img->transform(), {0, 0}, {200, 80})->gameObject()->AddComponent<Text>();
    label->raycast_target = true;  // even a label that takes hits hands the click to its button
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EventSystem::PointerDown(0, {150, 120});
    EventSystem::PointerUp(0, {150, 120});
    EXPECT_EQ(clicks, 0);  // queued for the next frame's input phase
    world.Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click. Not interactable: no click.
    EventSystem::PointerDown(0, {150, 120});
    // The button spans x 100 to 300 and y 100 to 180, so this release is well outside it. The
    // count must stay at 1 from the earlier click.
    EventSystem::PointerUp(0, {900, 500});
    world.Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);

    // Time scale 0 pauses the game, not the UI.
    button->interactable = true;
    // With the scale at 0 the same Step call still has to deliver the tap, so click handling must
    // not depend on scaled time.
    world.time.scale = 0;
    Tap({150, 120});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintFollowsPressAndDisabledState) {
    Image* img = MakeImage("button", root(), {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    EventSystem::PointerDown(0, {50, 50});
    // The tint is checked after a step, since the press is queued and has not reached the button
    // before then.
    world.Step(1 / 60.0f);
    EXPECT_EQ(img->tint, button->colors.pressed_color);
    EventSystem::PointerUp(0, {50, 50});
    world.Step(1 / 60.0f);
    // Checked as "no longer pressed" instead of against one exact colour, so the test does not fix
    // which tint follows a release.
    EXPECT_NE(img->tint, button->colors.pressed_color);
    button->interactable = false;
    // No pointer event is involved here: the button must pick up the changed flag during an
    // ordinary step.
    world.Step(1 / 60.0f);
    EXPECT_EQ(img->tint, button->colors.disabled_color);
    // The state colour goes into tint and the image's own colour stays in color. Writing the state
    // into color would lose the authored value after the first press.
    EXPECT_EQ(img->color, Color::White());  // the authored colour is untouched
}

// A press that moves less than the drag threshold is a tap; one that moves further is a drag
// and never a click.
TEST_F(EventSystemTest, TapAndDragAreTellApartByTheThreshold) {
    // Covers the whole 1136 x 640 canvas, so even the longest move, from x = 300 to 500, ends on
    // the same object. That way distance is what separates the cases, not leaving the target.
    Image* pad = MakeImage("pad", root(), {0, 0}, {1136, 640});
    AddRecorder(pad->gameObject());
    // Read at run time, because the cases are set at 0.9 and 1.1 times this value and have to stay
    // on either side of it whatever the density is.
    float th = EventSystem::pixelDragThreshold();
    EXPECT_GE(th, 5.0f);
    struct Case {
        float move;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"pad:Down", "pad:Up", "pad:Click"}},
        {th * 0.9f, {"pad:Down", "pad:Up", "pad:Click"}},
        {th * 1.1f, {"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Up", "pad:EndDrag"}},
        {200, {"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Up", "pad:EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        log.clear();
        EventSystem::PointerDown(3, {300, 300});
        // In the first case this move covers zero pixels and must add nothing to the log.
        EventSystem::PointerMove(3, {300 + c.move, 300});
        EventSystem::PointerUp(3, {300 + c.move, 300});
        world.Step(1 / 60.0f);
        // Compares the whole sequence, so order counts too: a drag begins before its first Drag
        // event, and Up comes before EndDrag. Click is absent from the drag cases.
        EXPECT_EQ(log, c.expected);
    }

    // The threshold scales with the screen's density.
    Screen::SetSize(1136, 640, 320);
    // At a density of 320 the threshold is 20 pixels, one sixteenth of the density.
    EXPECT_NEAR(EventSystem::pixelDragThreshold(), 20.0f, 1e-4f);
}

TEST_F(EventSystemTest, DragEventsGoToTheDragTargetWhereverThePointerIs) {
    Image* handle = MakeImage("handle", root(), {0, 0}, {100, 100});
    Recorder* rec = AddRecorder(handle->gameObject());
    // The press at (50, 50) lies on the handle, which spans 0 to 100, and this makes it the drag
    // target for the moves that follow.
    EventSystem::PointerDown(-1, {50, 50});
    EventSystem::PointerMove(-1, {400, 400});  // far outside the handle
    EventSystem::PointerMove(-1, {500, 420});
    world.Step(1 / 60.0f);
    // Both moves arrive before a single step, and the later one must be the last the handle sees.
    EXPECT_EQ(rec->last_position, Vector2(500, 420));
    EXPECT_TRUE(EventSystem::IsPointerDown(-1));
    EventSystem::CancelAll();
    EXPECT_FALSE(EventSystem::IsPointerDown(-1));
    // There is no step between CancelAll and this check, so the cancel has to deliver EndDrag
    // itself. Otherwise a dragged object would not learn that its drag is over.
    EXPECT_EQ(log.back(), "handle:EndDrag");
}

// Adds a camera and a floor that records its events. The canvas starts without images over the
// floor, so pointer input reaches the floor through a ray from the camera unless a test puts UI in
// the way.
class FloorTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        GameObject* camObj = world.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        camObj->transform()->SetPosition({5, 10, -4});
        // Looks forward and down at 45 degrees. From (5, 10, -4) the central ray drops 10 units
        // while moving 10 along z, so it meets the floor at (5, 0, 6), near the points the tests
        // use.
        camObj->transform()->SetRotation(Quat::LookRotation(Vector3(0, -1, 1)));
        floor = world.CreateObject("floor");
        floor->AddComponent<FloorSurface>();
        recorder = AddRecorder(floor);
    }
    Camera* cam = nullptr;
    GameObject* floor = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(FloorTest, TapOnTheFloorGivesTheWorldPointUnderThePointer) {
    for (Vector3 target : {Vector3(3, 0, 2), Vector3(-4.5f, 0, 0.5f), Vector3(14.4f, 0, 18.4f)}) {
        SCOPED_TRACE(target.x);
        log.clear();
        // A round trip: the world point is projected to a pixel, and the tap's ray through that
        // pixel must come back to the same point. The 1e-2 tolerance leaves room for rounding on
        // both ways.
        Vector3 s = cam->WorldToScreenPoint(target);
        Tap({s.x, s.y});
        // Stops the test if no click came, since click_world would then still hold the value of
        // the round before.
        ASSERT_EQ(log.back(), "floor:Click");
        EXPECT_NEAR(recorder->click_world.x, target.x, 1e-2f);
        EXPECT_NEAR(recorder->click_world.y, 0, 1e-3f);
        EXPECT_NEAR(recorder->click_world.z, target.z, 1e-2f);
        EXPECT_NEAR(recorder->press_world.x, target.x, 1e-2f);
    }
}

TEST_F(FloorTest, UiOverTheFloorTakesThePointerFirst) {
    // The bar has no recorder and covers y from 0 to 100. A tap at y = 50 must therefore leave the
    // log empty: a graphic without handlers blocks the floor all the same.
    MakeImage("card bar", root(), {0, 0}, {1136, 100});
    Tap({568, 50});
    EXPECT_TRUE(log.empty());
    Tap({568, 320});
    EXPECT_EQ(log.back(), "floor:Click");
}

TEST_F(FloorTest, BoxSurfaceIsHitOnlyWithinItsBounds) {
    auto* surface = floor->GetComponent<FloorSurface>();
    surface->shape = FloorSurface::Shape::Box;
    // With the size below, the box spans 0 to 10 in x and z and -0.1 to 0 in y. Its top face lies
    // at y = 0, the height of the targets.
    surface->center = {5, -0.05f, 5};
    surface->size = {10, 0.1f, 10};
    struct Case {
        Vector3 target;
        bool hit;
    };
    // The second target is half a unit inside a corner. The third is two units past the edge at x
    // = 10 and has to miss.
    for (Case c : {Case{{5, 0, 5}, true}, Case{{9.5f, 0, 0.5f}, true}, Case{{12, 0, 5}, false}}) {
        SCOPED_TRACE(c.target.x);
        log.clear();
        Vector3 s = cam->WorldToScreenPoint(c.target);
        Tap({s.x, s.y});
        EXPECT_EQ(!log.empty(), c.hit);
        // click_world is written on a click, so after a miss it would still describe the previous
        // target.
        if (c.hit) {
            EXPECT_NEAR(recorder->click_world.x, c.target.x, 1e-2f);
        }
    }
}

TEST_F(FloorTest, DraggingTheFloorReportsScreenPositions) {
    EventSystem::PointerDown(0, {500, 300});
    EventSystem::PointerMove(0, {600, 300});
    EventSystem::PointerUp(0, {600, 300});
    world.Step(1 / 60.0f);
    // The floor follows the same order as a UI object: a 100-pixel move passes the threshold, so
    // the release brings Up and EndDrag but no Click.
    EXPECT_EQ(log, (std::vector<std::string>{"floor:Down", "floor:BeginDrag", "floor:Drag", "floor:Up", "floor:EndDrag"}));
    EXPECT_EQ(recorder->last_position, Vector2(600, 300));
}

// Builds a horizontal slider 400 units wide starting at x = 100, with a stretched fill inside it,
// and collects each notified value in changes. On this screen a pointer at x stands for (x - 100)
// / 400 of the track.
class SliderTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        RectTransform* body = MakeRect("slider", root(), {100, 100}, {400, 40});
        slider = body->gameObject()->AddComponent<Slider>();
        // Gives the body a graphic for the pointer to hit. The fill area and the fill have none,
        // so presses land on the slider's own object.
        body->gameObject()->AddComponent<Image>();
        RectTransform* fillArea = MakeRect("fill area", body->transform(), {0, 0}, {400, 40});
        fill = world.CreateObject("fill", fillArea->transform())->AddComponent<RectTransform>();
        // Starts the fill at the full size of its area. The slider then shows its value by moving
        // anchor_max.x, where 0.75 means three quarters of the width.
        fill->Stretch();
        slider->fill_rect = fill;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndNotify) {
    Tap({400, 120});  // three quarters along
    // One tap gives exactly one notification: the press changes the value, and the release at the
    // same spot must not report it again.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchor_max.x, 0.75f, 1e-4f);

    // x = 200 stands for 0.25, x = 150 for 0.125, and x = 0 would be -0.25 before clamping.
    EventSystem::PointerDown(0, {200, 120});
    EventSystem::PointerMove(0, {150, 120});
    EventSystem::PointerMove(0, {0, 120});  // past the start: clamped
    EventSystem::PointerUp(0, {0, 120});
    world.Step(1 / 60.0f);
    EXPECT_NEAR(changes.back(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderTest, ValuesAreClampedRoundedAndOnlyChangesNotify) {
    slider->min_value = 0;
    slider->max_value = 10;
    slider->whole_numbers = true;
    struct Case {
        float set;
        float value;
        size_t notified;  // total listener calls so far
    };
    // 3.4 rounds to 3 and notifies. 3.2 also gives 3, so the count stays at 1. 12 is clamped to
    // 10, -5 to 0, and 6.6 rounds to 7, each a real change. The comparison is thus made after
    // rounding and clamping, not on the raw input.
    const Case cases[] = {{3.4f, 3, 1}, {3.2f, 3, 1}, {12, 10, 2}, {-5, 0, 3}, {6.6f, 7, 4}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(changes.size(), c.notified);
    }
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(changes.size(), 4u);
    // The position within the range: (2 - 0) / (10 - 0) = 0.2.
    EXPECT_NEAR(slider->normalizedValue(), 0.2f, 1e-5f);
}

TEST_F(EventSystemTest, ToggleFlipsOnTapAndShowsItsCheckMark) {
    Image* box = MakeImage("toggle", root(), {0, 0}, {50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("check", box->transform(), {10, 10}, {30, 30});
    // The check mark spans 10 to 40 and lies under the tap at (25, 25). Taking it out of
    // raycasting lets the tap land on the box itself.
    check->raycast_target = false;
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Tap({25, 25});
    Tap({25, 25});
    // The toggle starts on, so the first tap reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    // The mark was showing after the second tap. The silent setter must hide it at once, without a
    // step, while the listener count stays at 2.
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
