// Objects made in the memory of freed ones (engine/Pool.h): each is a new object in every way
// the game can see, and takes its place in the frame order as a fresh one would.
#include "engine/ParticleSystem.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace td;

namespace {

std::vector<std::string> g_updates;

class Shot : public Component {
    COMPONENT(Shot)
public:
    std::string label;
    int hits = 0;
    Ref<GameObject> trail;
    void Remap(const Remapper& r) override { r(trail); }
    void Update() override { g_updates.push_back(label); }
};

// Sanitizer builds hand every block back to the heap, so nothing is reused there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuses = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReuses = false;
#else
constexpr bool kReuses = true;
#endif
#else
constexpr bool kReuses = true;
#endif

}  // namespace

TEST(RecycledMemory, ShellMadeWhereASpentOneWasIsNewAndUpdatesLast) {
    g_updates.clear();
    World world;
    // Names too long to sit inside the string: the spent shell's name buffer is reused too.
    GameObject* tpl = world.CreateTemplate("crossbow_tower_shell");
    GameObject* tpl_trail = world.CreateObject("crossbow_shell_trail", tpl->transform());
    tpl->AddComponent<Shot>()->trail = tpl_trail;
    auto fire = [&](const char* label) {
        Shot* s = world.Instantiate(tpl)->GetComponent<Shot>();
        s->label = label;
        return s;
    };
    Shot* a = fire("a");
    Shot* b = fire("b");
    Shot* c = fire("c");
    world.Step(1.0f / 60);
    a->hits = 7;
    const void* spent[] = {a->gameObject(), a->trail.get()};
    Ref<GameObject> spent_ref = a->gameObject();
    Ref<Shot> spent_shot = a;
    world.Destroy(a->gameObject());
    world.Step(1.0f / 60);
    ASSERT_FALSE(spent_ref);

    Shot* d = fire("d");
    if (kReuses) {
        EXPECT_TRUE(d->gameObject() == spent[0] || d->gameObject() == spent[1]) << "the spent shell's memory was not reused";
    }
    // Old handles stay dead though the memory lives again.
    EXPECT_FALSE(spent_ref);
    EXPECT_FALSE(spent_shot);
    EXPECT_GT(d->gameObject()->GetInstanceID(), c->gameObject()->GetInstanceID());
    // A copy of the template, nothing of the spent shell's.
    EXPECT_EQ(d->hits, 0);
    ASSERT_TRUE(d->trail);
    EXPECT_EQ(d->trail->transform()->parent(), d->transform());
    EXPECT_EQ(d->gameObject()->name, "crossbow_tower_shell");
    EXPECT_EQ(d->trail->name, "crossbow_shell_trail");
    EXPECT_EQ(world.Instantiate(tpl_trail)->name, "crossbow_shell_trail");
    EXPECT_EQ(d->gameObject()->transform()->childCount(), 1);
    EXPECT_EQ(world.FindObjectsOfType<Shot>(), (std::vector<Shot*>{b, c, d}));
    EXPECT_EQ(world.Find("crossbow_tower_shell"), b->gameObject());  // the first of that name still

    g_updates.clear();
    world.Step(1.0f / 60);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"b", "c", "d"}));
}

// An effect made where a spent one was starts empty, with its template's settings, and plays
// its own burst.
TEST(RecycledMemory, EffectMadeWhereASpentOneWasPlaysItsOwnBurst) {
    World world;
    GameObject* tpl = world.CreateTemplate("puff");
    auto* ps = tpl->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 12}};
    ps->start_lifetime = 0.5f;
    ps->stop_action = ParticleStopAction::Destroy;
    Ref<GameObject> first = world.Instantiate(tpl);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    ASSERT_EQ(first->GetComponent<ParticleSystem>()->particleCount(), 12);
    for (int i = 0; i < 60 && first; ++i) world.Step(1.0f / 60);
    ASSERT_FALSE(first) << "the first puff never ended";

    ParticleSystem* again = world.Instantiate(tpl)->GetComponent<ParticleSystem>();
    EXPECT_EQ(again->particleCount(), 0);
    ASSERT_EQ(again->bursts.size(), 1u);
    EXPECT_EQ(again->bursts[0].count, 12);
    world.Step(1.0f / 60);
    EXPECT_EQ(again->particleCount(), 12);
}
