// SDL mouse, touch and key events through the real path: SDL queue -> backend -> EventSystem
// and Input -> the world's next frame -> the UI button or the floor surface.
#include "GlFixture.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloorSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

using namespace td;
using namespace td::testing_gl;

namespace {

// The floor's listener: every event it hears, with the world point of the press.
class FloorLog : public Component,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    COMPONENT(FloorLog)
public:
    std::vector<std::string> heard;
    Vector3 press_point{0};
    int pointer = 0;
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override {
        // A run of drag events is noted once, so the expected lists don't depend on how many
        // frames the pointer moved. The repeats leave press_point and pointer as they were, too.
        if (heard.empty() || heard.back() != "drag") Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, PointerEventData& e) {
        heard.push_back(what);
        // The point where the press began, not where the pointer is now; it stays the same through
        // a whole drag.
        press_point = e.pointerPressRaycast.worldPosition;
        pointer = e.pointerId;
    }
};

// Each test gets a camera looking down at the floor and one button in front of it, so a press
// lands on either the button or the floor, and clicks and floor_log tell which one took it.
class InputTest : public GlTest {
protected:
    void SetUp() override {
        // The base check comes first, as it reports a context that did not open.
        GlTest::SetUp();
        camera = AddCamera({0, 10, -10}, {0, 0, 0});
        GameObject* floor = world.CreateObject("floor");
        floor->AddComponent<FloorSurface>();
        floor_log = floor->AddComponent<FloorLog>();
        GameObject* canvas = world.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* btn = world.CreateObject("button", canvas->transform());
        auto* rt = btn->AddComponent<RectTransform>();
        // With the pivot in the bottom-left corner, the last pair given to SetAnchor is that
        // corner and not the middle, so the button spans x 20..100.
        rt->pivot = {0, 0};
        rt->SetAnchor({0, 0}, {80, 40}, {20, 140});  // y 140..180 from the bottom
        btn->AddComponent<Image>();
        button = btn->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // One frame passes before a test sends its first event, so the new objects have already
        // been through a step by then.
        world.Step(kFrame);
    }

    // Window coordinates: from the top-left, y down.
    static SDL_Event Mouse(Uint32 type, int x, int yDown) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // only the member that fits the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = yDown;
            // The motion says that the left button is held, as it is in the middle of a drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = yDown;
            e.button.clicks = 1;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float yDown) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives touch positions as fractions of the window, not pixels: a finger at (60, 40)
        // is sent as 60 / 320 = 0.1875 and 40 / 200 = 0.2.
        e.tfinger.x = x / float(kWidth);
        e.tfinger.y = yDown / float(kHeight);
        return e;
    }
    // Pushes events into SDL's queue and runs one frame of the game as the main loop does.
    void Frame(std::initializer_list<SDL_Event> events) {
        // SDL copies the event into its queue, so the address of the loop's own variable will do.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        // Polling goes before the step so that the step sees this frame's events. A failed
        // assertion here leaves only Frame, not the test that called it.
        ASSERT_TRUE(backend().PollEvents());
        world.Step(kFrame);
    }
    // Where the floor is under a window point.
    Vector3 FloorPoint(int x, int yDown) {
        // Aims at the middle of the pixel and turns y over, as screen points count from the
        // bottom: window point (160, 120) becomes (160.5, 79.5).
        Ray r = camera->ScreenPointToRay({float(x) + 0.5f, float(kHeight) - (float(yDown) + 0.5f)});
        float d = 0;
        // Raycast writes the distance along the ray into d, which GetPoint then turns into the
        // floor point.
        Plane(Vec3::up, Vec3::zero).Raycast(r, d);
        return r.GetPoint(d);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Camera* camera = nullptr;
    FloorLog* floor_log = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(InputTest, AMouseClickOnAButtonClicksItAndNotTheFloor) {
    // The button spans x 20..100 and, from the top, y 20..60.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 50, 40)});
    // A move of 3 pixels across and 2 down between press and release must still count as a click,
    // not a drag.
    Frame({Mouse(SDL_MOUSEMOTION, 53, 42), Mouse(SDL_MOUSEBUTTONUP, 53, 42)});  // a shaky tap
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(floor_log->heard.empty());
    // Press and release arrive in the same frame here, and the click must not be lost. The point
    // lies at x 200, well right of the button's edge at 100.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 200, 40), Mouse(SDL_MOUSEBUTTONUP, 200, 40)});
    EXPECT_EQ(clicks, 1) << "beside the button the floor takes it";
    EXPECT_EQ(floor_log->heard, (std::vector<std::string>{"click"}));
}

TEST_F(InputTest, AMouseDragOnTheFloorIsADragWithTheWorldPointOfThePress) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 160, 120)});
    Frame({Mouse(SDL_MOUSEMOTION, 175, 120)});
    Frame({Mouse(SDL_MOUSEMOTION, 200, 110)});
    Frame({Mouse(SDL_MOUSEBUTTONUP, 200, 110)});
    // The whole list is compared, so it also proves that letting go after a drag does not add a
    // click.
    EXPECT_EQ(floor_log->heard, (std::vector<std::string>{"begin", "drag", "end"}));
    // Worked out from the press at (160, 120), although the drag ended at (200, 110).
    Vector3 expected = FloorPoint(160, 120);
    EXPECT_NEAR(floor_log->press_point.x, expected.x, 0.05f);
    EXPECT_NEAR(floor_log->press_point.z, expected.z, 0.05f);
    // The left mouse button reports pointer -1, which sets it apart from fingers, counted from 0.
    EXPECT_EQ(floor_log->pointer, -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, FingersTapButtonsAndDragTheFloor) {
    Frame({Finger(SDL_FINGERDOWN, 77, 60, 40)});
    Frame({Finger(SDL_FINGERUP, 77, 61, 41)});
    EXPECT_EQ(clicks, 1);

    // Another SDL finger id than the tap's 77. That finger has been lifted, so this one is again
    // the first down and gets pointer 0, whatever its id.
    Frame({Finger(SDL_FINGERDOWN, 78, 250, 150)});
    Frame({Finger(SDL_FINGERMOTION, 78, 230, 150)});
    Frame({Finger(SDL_FINGERMOTION, 78, 200, 140)});
    Frame({Finger(SDL_FINGERUP, 78, 200, 140)});
    EXPECT_EQ(floor_log->heard, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(floor_log->pointer, 0) << "the first finger down is pointer 0";
    Vector3 expected = FloorPoint(250, 150);
    EXPECT_NEAR(floor_log->press_point.x, expected.x, 0.1f);
    EXPECT_NEAR(floor_log->press_point.z, expected.z, 0.1f);
}

TEST_F(InputTest, KeysAreDownForTheFrameTheyWentDown) {
    SDL_Event down{}, up{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_w;
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_w;
    Frame({down});
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    // A frame without events: the press is no longer new, but the key stays held until its key-up
    // arrives.
    Frame({});
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    Frame({up});
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
}
