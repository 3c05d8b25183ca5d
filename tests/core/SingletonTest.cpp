// Service registration: one instance per class, duplicates remove themselves; and SafeInvoke.
#include "core/SafetyAction.h"
#include "engine/Singleton.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {
// Exercises a service class that allows one live instance, through a small component that counts
// how often it got past registration. Awake registers through the base class first, then asks
// whether this copy lost to an earlier one and leaves before doing any work. The tests step the
// world before looking for objects by name, because destruction is scheduled and carried out
// later. The last test covers calls through function objects that may be empty.
class Service : public Singleton<Service> {
    COMPONENT(Service)
public:
    int created = 0;
    void Awake() override {
        Singleton::Awake();
        if (duplicate()) return;
        ++created;
    }
};
}  // namespace

TEST(Singleton, SecondInstanceDestroysItsOwnObjectAndKeepsTheFirst) {
    World world;
    GameObject* first = world.CreateObject("first");
    Service* a = first->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.get(), a);
    EXPECT_TRUE(Service::instanceExists());

    GameObject* second = world.CreateObject("second");
    second->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.get(), a);
    // The losing copy's object is still waiting for destruction until this step, so the lookup by
    // name comes after it.
    world.Step(1.0f / 60);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(world.Find("first"), first);
    EXPECT_EQ(Service::Instance.get(), a);
    EXPECT_EQ(a->created, 1);
}

TEST(Singleton, InstanceClearsWhenTheServiceGoesAndANewOneRegisters) {
    World world;
    GameObject* obj = world.CreateObject("svc");
    obj->AddComponent<Service>();
    world.Destroy(obj);
    EXPECT_FALSE(Service::instanceExists());  // scheduled for destruction already counts as gone
    world.Step(1.0f / 60);
    EXPECT_EQ(Service::Instance.get(), nullptr);

    Service* next = world.CreateObject("svc2")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.get(), next);
    EXPECT_EQ(next->created, 1);
}

TEST(SafetyAction, CallsOnlyWhatIsSet) {
    int sum = 0;
    std::function<void()> none;
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    std::function<void(int)> unset;
    SafetyAction::SafeInvoke(none);
    SafetyAction::SafeInvoke(unset, 4);
    SafetyAction::SafeInvoke(add, 2, 3);
    // Only the set function ran: 2 + 3 = 5. Calling an empty std::function directly would throw.
    EXPECT_EQ(sum, 5);
}
