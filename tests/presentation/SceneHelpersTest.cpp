// The small scene helpers: timed removal, orbiting decorations, the resting pose, pointer
// callbacks and the hit-test pass-through.
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "presentation/DefaultAnimator.h"
#include "presentation/DelayDestroy.h"
#include "presentation/RotateIteam.h"
#include "presentation/UIEventListener.h"
#include "presentation/UIFocus.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace td {
namespace {

// Each step takes the frame time off the timeout, and the object goes once the rest is below zero,
// not at zero. With 1 s and 0.5 s frames the rest is 0.5, then 0, then -0.5, so it lives through
// two steps; with 0.9 s it is 0.4, then -0.1, so it lives through one.
TEST(SceneHelpersTest, DelayDestroyGoesInTheFrameItsTimeFallsBelowZero) {
    struct Case {
        float timeout, frame;
        int survived;  // frame steps it lives through
    };
    const Case cases[] = {{0, 0.5f, 0}, {1, 0.5f, 2}, {0.9f, 0.5f, 1}, {1, 0.25f, 4}};
    for (const Case& c : cases) {
        World world;
        world.time.maximum_delta = 1;  // frames as long as asked
        world.Step(c.frame);
        GameObject* obj = world.CreateObject("effect");
        obj->AddComponent<DelayDestroy>()->timeout = c.timeout;
        // The reference turns empty when the object is destroyed, which is what ends the loop
        // below.
        Ref<GameObject> ref = obj;
        int lived = 0;
        // The limit of 10 keeps a never removed object from hanging the test; it then fails on the
        // count instead.
        while (ref && lived < 10) {
            world.Step(c.frame);
            if (ref) ++lived;
        }
        EXPECT_EQ(lived, c.survived) << c.timeout << " s at frames of " << c.frame;
    }
}

TEST(SceneHelpersTest, RotateIteamMakesOnlyTheItemsItHasAndCirclesThem) {
    World world;
    GameObject* spark = world.CreateTemplate("spark");
    GameObject* holder = world.CreateObject("pickup");
    holder->transform()->SetPosition({3, 1, 2});
    auto* rot = holder->AddComponent<RotateIteam>();
    // Only the second slot gets a template, so the first and third must stay empty and the holder
    // ends up with a single child.
    rot->item2 = spark;
    world.Step(0.1f);  // first frame: made, then turned once
    ASSERT_TRUE(rot->_item2);
    EXPECT_FALSE(rot->_item1);
    EXPECT_FALSE(rot->_item3);
    ASSERT_EQ(holder->transform()->childCount(), 1);

    Transform* t = rot->_item2->transform();
    // The item starts at a fixed offset from the holder and is turned about it: 0.1 s at 150
    // degrees a second gives 15 degrees.
    const Vector3 start = Vector3(3, 1, 2) + Quat::AngleAxis(15, Vec3::up) * Vector3(0.3f, -0.15f, -0.1f);
    EXPECT_NEAR(Vec3::Distance(t->position(), start), 0, 1e-4f) << "15 degrees in its first 0.1 s";
    world.Step(0.2f);
    // The angle adds up over frames: 15 degrees from before plus 0.2 s x 150 = 30 makes 45.
    const Vector3 later = Vector3(3, 1, 2) + Quat::AngleAxis(45, Vec3::up) * Vector3(0.3f, -0.15f, -0.1f);
    EXPECT_NEAR(Vec3::Distance(t->position(), later), 0, 1e-4f) << "150 degrees a second about world up";
    // Turning about the up axis leaves the height alone: holder height 1 plus offset -0.15.
    EXPECT_NEAR(t->position().y, 0.85f, 1e-5f);

    // No check follows; the two steps pass if the component copes with its item being gone.
    Destroy(rot->_item2.get());
    world.Step(0.1f);
    world.Step(0.1f);  // a removed decoration is skipped
}

TEST(SceneHelpersTest, DefaultAnimatorSetsTheRestingPoseOnTheFirstFrame) {
    World world;
    GameObject* model = world.CreateObject("model");
    auto* anim = model->AddComponent<Animator>();
    model->AddComponent<DefaultAnimator>()->animator = anim;
    // Adding the component must not touch the animator yet; the value changes only when the world
    // steps.
    EXPECT_EQ(anim->GetInteger("animation"), 0);
    world.Step(1 / 60.0f);
    EXPECT_EQ(anim->GetInteger("animation"), 19);
}

class PointerTest : public testing::UiFixture {
protected:
    // Press and release happen at one point with no step between them, and the step afterwards
    // lets the frame run before the calls are checked.
    void Tap(Vector2 p) {
        EventSystem::PointerDown(0, p);
        EventSystem::PointerUp(0, p);
        world.Step(1 / 60.0f);
    }
};

TEST_F(PointerTest, ListenerHandsItsObjectToItsCallbacksWhileEnabled) {
    Image* button = MakeImage("b3", root(), {100, 100}, {200, 80});
    auto* listener = button->gameObject()->AddComponent<UIEventListener>();
    std::vector<std::string> calls;
    UIEventProxy first = [&](GameObject* g) { calls.push_back("first " + g->name); };
    UIEventProxy second = [&](GameObject* g) { calls.push_back("second " + g->name); };
    listener->AddOnClick(first);
    listener->AddOnClick(second);
    // The same proxy may be added twice and is then called twice, in the order of adding.
    listener->AddOnClick(first);
    listener->AddOnMouseEnter([&](GameObject* g) { calls.push_back("enter " + g->name); });
    listener->AddOnMouseExit([&](GameObject* g) { calls.push_back("exit " + g->name); });

    Tap({150, 120});  // a touch comes, clicks and goes
    EXPECT_EQ(calls, (std::vector<std::string>{"enter b3", "first b3", "second b3", "first b3", "exit b3"}));

    calls.clear();
    // Removal matches by equality that survives copying, not by the address of the variable. The
    // list first, second, first loses its last entry and becomes first, second.
    listener->RemoveOnClick(UIEventProxy(first));  // a copy of the proxy takes out the last one
    listener->RemoveOnClick([](GameObject*) {});    // one never added takes out nothing
    Tap({150, 120});
    EXPECT_EQ(calls, (std::vector<std::string>{"enter b3", "first b3", "second b3", "exit b3"}));

    calls.clear();
    // Disabling must keep the callbacks: after enabling again the tap gives the same four calls,
    // enter, first, second and exit.
    listener->SetEnabled(false);
    Tap({150, 120});
    EXPECT_TRUE(calls.empty()) << "a disabled listener ignores the pointer";
    listener->SetEnabled(true);
    Tap({150, 120});
    EXPECT_EQ(calls.size(), 4u);
}

// Both images cover the same area and the later one lies on top. Until IsFocus is set, the hit
// test skips the cover and finds the image beneath; setting it takes effect on the next raycast,
// without a world step.
TEST_F(PointerTest, UnfocusedElementLetsThePointerThrough) {
    Image* under = MakeImage("under", root(), {0, 0}, {200, 100});
    Image* cover = MakeImage("cover", root(), {0, 0}, {200, 100});
    auto* focus = cover->gameObject()->AddComponent<UIFocus>();
    EXPECT_EQ(EventSystem::RaycastUI({50, 50}).gameObject.get(), under->gameObject());
    focus->IsFocus = true;
    EXPECT_EQ(EventSystem::RaycastUI({50, 50}).gameObject.get(), cover->gameObject());
}

}  // namespace
}  // namespace td
