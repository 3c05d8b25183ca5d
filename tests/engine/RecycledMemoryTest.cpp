// Objects made in the memory of freed ones (engine/Pool.h): each is a new object in every way
// the game can see, and takes its place in the frame order as a fresh one would.
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Blocks of each size, many more than one batch: every one aligned and apart from the others
// (each is filled whole, then all are read back), and once freed, the same load is met with
// the same blocks again.
TEST(RecycledMemory, BlocksOfEverySizeAreApartAndTheSameLoadGetsThemBack) {
    constexpr size_t kCount = 300;
    for (size_t size : {size_t{1}, size_t{16}, size_t{17}, size_t{48}, size_t{100}, size_t{272}, size_t{1000},
                        pool::kLargest, pool::kLargest + 1}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char*> blocks;
        for (size_t i = 0; i < kCount; ++i) {
            auto* b = static_cast<unsigned char*>(pool::Allocate(size));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
            std::memset(b, static_cast<int>(i % 251), size);
            blocks.push_back(b);
        }
        for (size_t i = 0; i < kCount; ++i) {
            const unsigned char want = static_cast<unsigned char>(i % 251);
            EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + size, [want](unsigned char c) { return c == want; }))
                << "block " << i << " was written over by another";
        }
        for (unsigned char* b : blocks) pool::Free(b, size);
        std::vector<unsigned char*> again;
        for (size_t i = 0; i < kCount; ++i) again.push_back(static_cast<unsigned char*>(pool::Allocate(size)));
        if (kReuses && size <= pool::kLargest) {
            std::sort(blocks.begin(), blocks.end());
            std::vector<unsigned char*> sorted = again;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, blocks) << "the same load took blocks it had not held before";
        }
        for (unsigned char* b : again) pool::Free(b, size);
    }
}

// Many copies alive at once of templates whose names are too long to sit inside the string,
// some longer than a recycled name buffer holds: every copy has its own template's name, also
// after half of them are freed and made again.
TEST(RecycledMemory, CopiesKeepTheirNamesWhenManyLongNamesAreAlive) {
    World world;
    const std::vector<std::string> names = {
        std::string(16, 'a'), std::string(31, 'b'), std::string(32, 'c'), "GatlingTower1_shell_hit_sparks_of_a_long_burst"};
    std::vector<GameObject*> templates;
    for (const std::string& n : names) templates.push_back(world.CreateTemplate(n));
    std::vector<Ref<GameObject>> copies;
    for (int i = 0; i < 60; ++i) copies.push_back(world.Instantiate(templates[static_cast<size_t>(i) % templates.size()]));
    for (size_t i = 0; i < copies.size(); ++i) ASSERT_EQ(copies[i]->name, names[i % names.size()]);
    for (size_t i = 0; i < copies.size(); i += 2) world.Destroy(copies[i].get());
    world.Step(1.0f / 60);
    // The freed buffers come back under other names: each copy is made from the next template.
    for (size_t i = 0; i < copies.size(); i += 2) copies[i] = world.Instantiate(templates[(i + 1) % templates.size()]);
    for (size_t i = 0; i < copies.size(); ++i) {
        ASSERT_TRUE(copies[i]);
        EXPECT_EQ(copies[i]->name, names[(i % 2 == 0 ? i + 1 : i) % names.size()]) << "copy " << i;
    }
}
