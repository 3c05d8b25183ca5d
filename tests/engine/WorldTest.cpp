// The engine's contract: instantiation, destruction, frame order, routines and time.
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace td;

namespace {

std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Probe : public Component {
    COMPONENT(Probe)
public:
    std::string label = "probe";
    Ref<GameObject> other;
    Ref<Probe> peer;
    int updates = 0;
    void Remap(const Remapper& r) override {
        r(other);
        r(peer);
    }
    void Awake() override { Trace(label + ".Awake"); }
    void Start() override { Trace(label + ".Start"); }
    void Update() override {
        ++updates;
        Trace(label + ".Update");
    }
    void OnDestroy() override { Trace(label + ".OnDestroy"); }
};

// Spawns a probe during its first Update.
class Spawner : public Component {
    COMPONENT(Spawner)
public:
    bool done = false;
    void Update() override {
        Trace("spawner.Update");
        if (done) return;
        done = true;
        auto* p = gameObject()->world()->CreateObject("late")->AddComponent<Probe>();
        p->label = "late";
    }
};

class Waiter : public Component {
    COMPONENT(Waiter)
public:
    int fired = 0;
    Routine WaitThenFire(float s) {
        co_await WaitForSeconds(s);
        ++fired;
        Trace("fired");
    }
};

// Only feeds the picture: a world nobody draws gives it no frame steps.
class Looks : public Probe {
    COMPONENT(Looks)
public:
    bool PresentationOnly() const override { return true; }
    void LateUpdate() override { Trace(label + ".LateUpdate"); }
};

struct WorldTest : ::testing::Test {
    World world;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace

TEST_F(WorldTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = world.CreateObject("outside");
    GameObject* tpl = world.CreateTemplate("tower");
    GameObject* head = world.CreateObject("head", tpl->transform());
    auto* root_probe = tpl->AddComponent<Probe>();
    auto* head_probe = head->AddComponent<Probe>();
    root_probe->other = head;          // inside the template
    root_probe->peer = head_probe;     // inside, a component
    head_probe->other = outside;       // outside: must stay

    GameObject* parent = world.CreateObject("board");
    GameObject* copy = world.Instantiate(tpl, parent->transform(), Vector3(3, 0, 4));
    ASSERT_NE(copy, tpl);
    auto* cp = copy->GetComponent<Probe>();
    GameObject* copy_head = copy->transform()->Find("head")->gameObject();
    EXPECT_EQ(cp->other.get(), copy_head);
    EXPECT_EQ(cp->peer.get(), copy_head->GetComponent<Probe>());
    EXPECT_EQ(copy_head->GetComponent<Probe>()->other.get(), outside);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(3, 0, 4));
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // Templates get no steps; copies do, and were awoken parents first.
    EXPECT_EQ(trace, (std::vector<std::string>{"probe.Awake", "probe.Awake"}));
    Frames(1);
    EXPECT_EQ(root_probe->updates, 0);
    EXPECT_EQ(cp->updates, 1);
}

TEST_F(WorldTest, DestroyedObjectExistsUntilTheEndOfItsFrame) {
    GameObject* obj = world.CreateObject("monster");
    obj->AddComponent<Probe>();
    world.CreateObject("child", obj->transform());
    Ref<GameObject> ref = obj;
    Ref<GameObject> child = obj->transform()->GetChild(0)->gameObject();
    world.Destroy(obj);
    EXPECT_TRUE(ref);                     // still there
    EXPECT_TRUE(ref->IsDestroying());
    EXPECT_FALSE(ref.Valid());
    EXPECT_EQ(ref->name, "monster");
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);                  // children go with it
    EXPECT_NE(std::find(trace.begin(), trace.end(), "probe.OnDestroy"), trace.end());
}

// Frees another tree at once from its own OnDestroy: the end-of-frame freeing runs again
// inside itself.
class Unlinker : public Component {
    COMPONENT(Unlinker)
public:
    Ref<GameObject> partner;
    void Remap(const Remapper& r) override { r(partner); }
    void OnDestroy() override {
        Trace("unlinker.OnDestroy");
        if (partner) gameObject()->world()->DestroyImmediate(partner.get());
    }
};

TEST_F(WorldTest, TreeFreedFromAnOnDestroyGoesWithTheFrameBeingFreed) {
    auto tree = [&](const std::string& name, int children) {
        GameObject* root = world.CreateObject(name);
        root->AddComponent<Probe>()->label = name;
        for (int i = 0; i < children; ++i) {
            GameObject* c = world.CreateObject(name + "_part", root->transform());
            c->AddComponent<Probe>()->label = name + "_part";
            world.CreateObject("leaf", c->transform());
        }
        return root;
    };
    GameObject* kept = tree("kept", 2);
    // Twice: the second time round the freeing starts from the lists the first one left.
    for (int round = 0; round < 2; ++round) {
        GameObject* shell = tree("shell", 3);
        GameObject* trail = tree("trail", 40);
        shell->AddComponent<Unlinker>()->partner = trail;
        const size_t before = world.ObjectCount();
        Ref<GameObject> shell_ref = shell, trail_ref = trail;
        Ref<GameObject> trail_part = trail->transform()->GetChild(39)->gameObject();
        world.Destroy(shell);
        trace.clear();
        Frames(1);
        EXPECT_FALSE(shell_ref);
        EXPECT_FALSE(trail_ref);
        EXPECT_FALSE(trail_part);
        EXPECT_EQ(world.ObjectCount(), before - (1 + 3 * 2) - (1 + 40 * 2));
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "shell_part.OnDestroy"), 3);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "trail_part.OnDestroy"), 40);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "kept.OnDestroy"), 0);
        EXPECT_NE(std::find(trace.begin(), trace.end(), "kept.Update"), trace.end());
    }
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"kept.Update", "kept_part.Update", "kept_part.Update"}));
    EXPECT_EQ(world.Find("kept"), kept);
}

// Components freed from the front, the middle and the back of creation order: a list of a type
// asked for the first time afterwards, and the step lists made again when the world is drawn
// again, still hold the rest in creation order.
TEST_F(WorldTest, CreationOrderOutlivesFreeingOldComponents) {
    struct Case {
        std::vector<int> freed;
    };
    for (const Case& k : {Case{{0}}, Case{{0, 3}}, Case{{4, 5, 6}}, Case{{9}}, Case{{1, 2, 8, 9}}}) {
        World w;
        std::vector<GameObject*> objs;
        for (int i = 0; i < 10; ++i) {
            objs.push_back(w.CreateObject("p" + std::to_string(i)));
            objs.back()->AddComponent<Probe>()->label = "p" + std::to_string(i);
        }
        for (int i : k.freed) w.Destroy(objs[static_cast<size_t>(i)]);
        w.Step(1.0f / 60);
        w.CreateObject("late")->AddComponent<Probe>()->label = "late";
        std::vector<std::string> want;
        for (int i = 0; i < 10; ++i)
            if (std::find(k.freed.begin(), k.freed.end(), i) == k.freed.end()) want.push_back("p" + std::to_string(i));
        want.push_back("late");
        std::vector<std::string> found;
        for (Probe* p : w.FindObjectsOfType<Probe>()) found.push_back(p->label);
        EXPECT_EQ(found, want);
        w.SetDrawn(false);
        w.SetDrawn(true);
        trace.clear();
        w.Step(1.0f / 60);
        std::vector<std::string> updates;
        for (const std::string& t : trace)
            if (t.size() > 7 && t.compare(t.size() - 7, 7, ".Update") == 0) updates.push_back(t.substr(0, t.size() - 7));
        EXPECT_EQ(updates, want);
    }
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> ref = world.CreateObject("corpse");
    world.Destroy(ref.get(), 1.0f);
    Frames(30);
    EXPECT_TRUE(ref);
    Frames(31);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, RoutineOfDestroyedComponentNeverRuns) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenFire(0.5f));
    Frames(10);
    world.Destroy(w->gameObject());
    Frames(60);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fired"), 0);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(WorldTest, RoutineIsLostWhenItsObjectIsDeactivated) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenFire(0.5f));
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(w->fired, 0);
}

TEST_F(WorldTest, TimeScaleZeroStopsGameTimeAndRoutinesButNotRealTime) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenFire(1.0f));
    Frames(30);  // 0.5 s
    world.time.scale = 0;
    Frames(600);  // 10 real seconds
    EXPECT_EQ(w->fired, 0);
    EXPECT_NEAR(world.time.time, 0.5, 1e-4);
    EXPECT_NEAR(world.time.realtime, 10.5, 1e-3);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    world.time.scale = 1;
    Frames(29);
    EXPECT_EQ(w->fired, 0);
    Frames(2);
    EXPECT_EQ(w->fired, 1);
}

TEST_F(WorldTest, FrameTimeIsCappedAndScaled) {
    world.time.scale = 2;
    world.Step(5.0f);
    EXPECT_FLOAT_EQ(world.time.unscaled_delta, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-6);
}

TEST_F(WorldTest, StartRunsBeforeFirstUpdateAndNextFrameForObjectsMadeDuringAFrame) {
    world.CreateObject("s")->AddComponent<Spawner>();
    Frames(1);
    // "late" was created in the Update of frame 1: awake at once (inside AddComponent, before
    // its label was set), started only in frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"spawner.Update", "probe.Awake"}));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(WorldTest, UpdatesRunInCreationOrderAndSkipInactiveAndDisabled) {
    auto* a = world.CreateObject("a")->AddComponent<Probe>();
    auto* b = world.CreateObject("b")->AddComponent<Probe>();
    auto* c = world.CreateObject("c")->AddComponent<Probe>();
    a->label = "a";
    b->label = "b";
    c->label = "c";
    Frames(1);
    trace.clear();
    b->gameObject()->SetActive(false);
    c->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update"}));
}

// Shows or hides another object, or switches a component, in its Update.
class Switcher : public Component {
    COMPONENT(Switcher)
public:
    std::string label = "switch";
    std::function<void()> act;
    void Update() override {
        Trace(label + ".Update");
        if (act) act();
    }
};

// A hidden or disabled component leaves the frame's step and comes back when shown or enabled,
// at its place in creation order: shown by one that steps before it, it steps in that same
// frame; shown by one after it, from the next frame on; hidden by one before it, not in that
// frame. Back and forth within a frame, and over many frames, the order holds.
TEST_F(WorldTest, HiddenComponentsStepAgainAtTheirPlaceOnceShownOrEnabled) {
    auto* first = world.CreateObject("first")->AddComponent<Switcher>();
    auto* a = world.CreateObject("a")->AddComponent<Probe>();
    auto* b = world.CreateObject("b")->AddComponent<Probe>();
    auto* last = world.CreateObject("last")->AddComponent<Switcher>();
    first->label = "first", a->label = "a", b->label = "b", last->label = "last";
    Frames(1);
    auto frame = [&] {
        trace.clear();
        Frames(1);
        return trace;
    };
    using Trace = std::vector<std::string>;
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(frame(), (Trace{"first.Update", "last.Update"}));
    EXPECT_EQ(frame(), (Trace{"first.Update", "last.Update"}));  // left the step, still skipped

    // Shown and enabled by one that steps before them: in this very frame, in order.
    first->act = [&] {
        b->SetEnabled(true);
        a->gameObject()->SetActive(true);
    };
    EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "b.Update", "last.Update"}));
    first->act = nullptr;
    EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "b.Update", "last.Update"}));

    // Hidden by one before it: not in that frame. Shown by one after it: from the next frame.
    first->act = [&] { a->gameObject()->SetActive(false); };
    EXPECT_EQ(frame(), (Trace{"first.Update", "b.Update", "last.Update"}));
    first->act = nullptr;
    last->act = [&] { a->gameObject()->SetActive(true); };
    EXPECT_EQ(frame(), (Trace{"first.Update", "b.Update", "last.Update"}));
    last->act = nullptr;
    EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "b.Update", "last.Update"}));

    // Hidden and shown again before its turn: it steps; shown and hidden again: it does not.
    first->act = [&] {
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        a->SetEnabled(false);
    };
    EXPECT_EQ(frame(), (Trace{"first.Update", "b.Update", "last.Update"}));
    first->act = [&] {
        a->SetEnabled(true);
        a->SetEnabled(false);
    };
    EXPECT_EQ(frame(), (Trace{"first.Update", "b.Update", "last.Update"}));
    first->act = nullptr;
    a->SetEnabled(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "b.Update", "last.Update"}));

    // Hidden, then destroyed while away: gone for good, nothing left behind in the lists.
    b->gameObject()->SetActive(false);
    frame();
    world.Destroy(b->gameObject());
    EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "last.Update", "b.OnDestroy"}));
    EXPECT_EQ(frame(), (Trace{"first.Update", "a.Update", "last.Update"}));
}

TEST_F(WorldTest, EndOfFrameAndNextFrameWaits) {
    struct Seq : Component {
        COMPONENT(Seq)
    public:
        std::vector<int64_t> frames;
        Routine Run() {
            co_await WaitForEndOfFrame();
            frames.push_back(Time::frameCount());
            co_await NextFrame();
            frames.push_back(Time::frameCount());
        }
        void Start() override { StartCoroutine(Run()); }
    };
    auto* s = world.CreateObject("s")->AddComponent<Seq>();
    Frames(3);
    EXPECT_EQ(s->frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(WorldTest, SceneLoadReplacesAllButSurvivors) {
    world.RegisterScene("menu", [](World& w) { w.CreateObject("menu_root"); });
    world.RegisterScene("main2", [](World& w) { w.CreateObject("game_root"); });
    world.LoadSceneNow("menu");
    GameObject* keeper = world.CreateObject("GameState");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> menu = world.Find("menu_root");
    ASSERT_TRUE(menu);
    world.LoadScene("main2");
    EXPECT_TRUE(menu);  // replaced at the start of the next frame
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(world.Find("game_root"));
    EXPECT_TRUE(world.Find("GameState"));
    EXPECT_EQ(world.activeScene(), "main2");
    EXPECT_FALSE(world.LoadScene("nowhere"));
}

TEST_F(WorldTest, UndrawnWorldSkipsOnlyTheFrameStepsOfPresentationOnlyComponents) {
    world.SetDrawn(false);
    auto* looks = world.CreateObject("l")->AddComponent<Looks>();
    looks->label = "looks";
    auto* probe = world.CreateObject("p")->AddComponent<Probe>();
    probe->label = "rule";
    Frames(2);
    // Awake and Start still run (a presentation component may set itself up there).
    EXPECT_EQ(trace, (std::vector<std::string>{"probe.Awake", "probe.Awake", "looks.Start", "rule.Start", "rule.Update",
                                               "rule.Update"}));
    // Drawn again, every component steps again, in creation order.
    trace.clear();
    world.SetDrawn(true);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"looks.Update", "rule.Update", "looks.LateUpdate"}));
    // And the other way round for components made while drawn.
    trace.clear();
    world.SetDrawn(false);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"rule.Update"}));
}

TEST_F(WorldTest, FindObjectsOfTypeFollowsCreationActivityAndDestruction) {
    auto labels = [&](bool includeInactive) {
        std::vector<std::string> out;
        for (Probe* p : world.FindObjectsOfType<Probe>(includeInactive)) out.push_back(p->label);
        return out;
    };
    auto* a = world.CreateObject("a")->AddComponent<Probe>();
    a->label = "a";
    world.CreateObject("w")->AddComponent<Waiter>();
    EXPECT_EQ(labels(false), (std::vector<std::string>{"a"}));
    // Subclasses count, in creation order with the rest; made after the first search too.
    auto* b = world.CreateObject("b")->AddComponent<Looks>();
    b->label = "b";
    auto* c = world.CreateObject("c")->AddComponent<Probe>();
    c->label = "c";
    EXPECT_EQ(labels(false), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(world.FindObjectOfType<Looks>(), b);
    // Inactive ones only on request; destroyed ones drop out at once and stay out.
    b->gameObject()->SetActive(false);
    world.Destroy(a->gameObject());
    EXPECT_EQ(labels(false), (std::vector<std::string>{"c"}));
    EXPECT_EQ(labels(true), (std::vector<std::string>{"b", "c"}));
    Frames(1);
    world.Destroy(c);
    EXPECT_EQ(labels(true), (std::vector<std::string>{"b"}));
    Frames(1);
    EXPECT_EQ(labels(true), (std::vector<std::string>{"b"}));
    // Templates are no part of the running scene.
    world.CreateTemplate("t")->AddComponent<Probe>();
    EXPECT_EQ(labels(true), (std::vector<std::string>{"b"}));
    EXPECT_EQ(world.FindObjectOfType<Spawner>(), nullptr);
}

TEST_F(WorldTest, StartWaitsForActivationThenRunsInCreationOrder) {
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    auto* a = hidden->AddComponent<Probe>();
    a->label = "a";
    Frames(3);  // inactive: no Awake, no Start, however many frames pass
    auto* b = world.CreateObject("b")->AddComponent<Probe>();
    b->label = "b";
    hidden->SetActive(true);
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    EXPECT_EQ(a->updates, 1);
}
