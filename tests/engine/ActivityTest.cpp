// Which objects get their frame steps as parents change: the world keeps each object's activity
// in the hierarchy up to date instead of walking the parents every time, and skips the steps a
// class does not have.
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

class Counter : public Component {
    COMPONENT(Counter)
public:
    int updates = 0, late_updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++late_updates; }
};

// Has only a late step; its Update is the engine's own.
class LateOnly : public Component {
    COMPONENT(LateOnly)
public:
    int late_updates = 0;
    void LateUpdate() override { ++late_updates; }
};

}  // namespace

TEST(Activity, FollowsParentChangesDownTheTree) {
    World world;
    GameObject* shown = world.CreateObject("shown");
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* unit = world.CreateObject("unit", hidden->transform());
    GameObject* part = world.CreateObject("part", unit->transform());
    Counter* c = part->AddComponent<Counter>();
    auto frame = [&] {
        const int before = c->updates;
        world.Step(1.0f / 60);
        return c->updates > before;
    };
    EXPECT_FALSE(part->activeInHierarchy());
    EXPECT_FALSE(frame());

    unit->transform()->SetParent(shown->transform());  // moved out from under the hidden one
    EXPECT_TRUE(part->activeInHierarchy());
    frame();  // Start
    EXPECT_TRUE(frame());

    shown->SetActive(false);  // a grandparent
    EXPECT_FALSE(part->activeInHierarchy());
    EXPECT_FALSE(frame());
    unit->SetActive(false);
    shown->SetActive(true);  // the parent itself still hides it
    EXPECT_FALSE(part->activeInHierarchy());
    EXPECT_FALSE(frame());
    unit->SetActive(true);
    EXPECT_TRUE(frame());

    // A copy made under a hidden parent is hidden, and shows with it.
    GameObject* copy = world.Instantiate(unit, hidden->transform());
    GameObject* copy_part = copy->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(copy_part->activeInHierarchy());
    hidden->SetActive(true);
    EXPECT_TRUE(copy_part->activeInHierarchy());
    copy->transform()->SetParent(nullptr);
    hidden->SetActive(false);
    EXPECT_TRUE(copy_part->activeInHierarchy());
}

TEST(Activity, StepsAClassDoesNotHaveAreSkippedTheOthersKept) {
    World world;
    GameObject* obj = world.CreateObject("obj");
    LateOnly* late = obj->AddComponent<LateOnly>();
    Counter* both = obj->AddComponent<Counter>();
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    // Made before the first frame, both start in it and then step every frame.
    EXPECT_EQ(both->updates, 5);
    EXPECT_EQ(both->late_updates, 5);
    EXPECT_EQ(late->late_updates, 5);
    // Disabled and enabled again, the component still gets the steps it has.
    late->SetEnabled(false);
    world.Step(1.0f / 60);
    late->SetEnabled(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(late->late_updates, 6);
}
