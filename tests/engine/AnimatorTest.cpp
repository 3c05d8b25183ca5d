// The animation state machine: parameter mapping, triggers, speed, exit times and events.
#include "engine/Animator.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace td;

namespace {

// Plays a small monster controller in a real world and checks which state runs, how far its time
// has gone and which events were heard. The tests set parameters or call Play, step the world by a
// chosen number of frames, then read the animator and the log component on the same object. The
// log stores the state and time the animator reports during each event, which shows whether events
// are delivered at their own moment or at the end of the frame. The closing tests build
// controllers from JSON and check the messages for faulty data.
struct Heard {
    std::string function;
    float state_time;
    std::string state;
};

// A component on the animator's object that hears its events.
class EventLog : public Component, public IAnimationEventReceiver {
    COMPONENT(EventLog)
public:
    std::vector<Heard> heard;
    std::string switch_to;  // when set, the first event switches the animator to this state
    void OnAnimationEvent(const AnimationEvent& e) override {
        auto* anim = GetComponent<Animator>();
        // The animator is asked during the callback, so the entry holds the time and state a
        // handler would see, not those at the end of the frame.
        heard.push_back({e.function_name, anim->stateTime(), anim->currentStateName()});
        // The exchange empties switch_to before Play runs, so a later event, even one raised from
        // inside Play, does not switch again.
        if (!switch_to.empty()) anim->Play(std::exchange(switch_to, ""));
    }
    int Count(const std::string& f) const {
        int n = 0;
        for (auto& h : heard) n += h.function == f;
        return n;
    }
};

// The controller of a walking monster: "animation" picks the state, "death" and "attack"
// are triggers, "open" a bool (like a door), and Attack returns to Idle when it ends.
AnimatorControllerPtr MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip("Idle", 1.0f, true);
    // AddClip returns the new clip, so events can be chained onto it.
    c->AddClip("Walk", 0.5f, true)->AddEvent({0.1f, "Step"});
    c->AddClip("Run", 0.4f, true);
    AnimationClip* attack = c->AddClip("Attack", 1.0f, false);
    // Events sit at both ends of the clip as well as inside it, the places where one is easily
    // lost or fired twice. The names carry hundredths of a second: 0.25 gives "Hit25".
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) attack->AddEvent({t, "Hit" + std::to_string(static_cast<int>(t * 100))});
    c->AddClip("Death", 1.2f, false);
    c->AddClip("Open", 0.5f, false);
    // Each state has the name of the clip it plays. The order matters, because the first state
    // added is the default.
    for (const char* s : {"Idle", "Walk", "Run", "Attack", "Death", "Open"}) c->AddState(s);
    c->MapInteger("animation", 1, "Idle");
    c->MapInteger("animation", 18, "Walk");
    c->MapInteger("animation", 15, "Run");
    c->MapTrigger("attack", "Attack");
    c->MapTrigger("death", "Death");
    c->MapBool("open", true, "Open");
    // An exit without conditions: Attack goes on to Idle when its clip ends.
    c->AddExit("Attack", "Idle");
    return c;
}

// Members are initialised in the order they are declared, so the world and the controller must
// stay above the object and the components built from them. The log sits on the animator's own
// object, which is where events are delivered.
struct AnimatorTest : ::testing::Test {
    World world;
    AnimatorControllerPtr controller = MonsterController();
    GameObject* obj = world.CreateObject("model");
    Animator* anim = obj->AddComponent<Animator>(controller);
    EventLog* log = obj->AddComponent<EventLog>();

    // Frames of game time; the first also runs Start.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace

TEST_F(AnimatorTest, ParameterValuesMapToStates) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    } cases[] = {
        {"int 18", [](Animator& a) { a.SetInteger("animation", 18); }, "Walk"},
        {"int 15", [](Animator& a) { a.SetInteger("animation", 15); }, "Run"},
        {"int 1", [](Animator& a) { a.SetInteger("animation", 1); }, "Idle"},
        {"unmapped int", [](Animator& a) { a.SetInteger("animation", 7); }, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("open", true); }, "Open"},
        {"trigger", [](Animator& a) { a.SetTrigger("death"); }, "Death"},
    };
    EXPECT_EQ(anim->currentStateName(), "Idle");  // the first state is the default
    for (auto& c : cases) {
        anim->SetController(controller);
        c.set(*anim);
        // One step is enough for a changed parameter to move the animator to its state.
        Frames(1);
        EXPECT_EQ(anim->currentStateName(), c.state) << c.what;
    }
}

TEST_F(AnimatorTest, ParameterThatStaysSetDoesNotRestartItsState) {
    anim->SetInteger("animation", 18);
    Frames(10);
    float t = anim->stateTime();
    // Ten frames are about 0.167 s. If the parameter restarted Walk on each frame, the time would
    // never get past a single frame's 0.017 s.
    EXPECT_GT(t, 0.1f);
    Frames(1);
    EXPECT_GT(anim->stateTime(), t);
    EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItStarts) {
    anim->SetTrigger("attack");
    // Setting a trigger only stores it; it is used up in the next step.
    EXPECT_TRUE(anim->GetTrigger("attack"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Attack");
    EXPECT_FALSE(anim->GetTrigger("attack"));
    // Another trigger restarts the state from 0.
    Frames(20);
    anim->SetTrigger("attack");
    Frames(1);
    // Without the restart the time would be near 0.35 s. One frame's worth shows that the
    // transition comes first and the frame's time is then added to the new state.
    EXPECT_NEAR(anim->stateTime(), 1.0f / 60.0f, 1e-5f);
    // A reset trigger starts nothing; one no transition uses stays set.
    anim->SetTrigger("death");
    anim->ResetTrigger("death");
    anim->SetTrigger("unused");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Attack");
    EXPECT_TRUE(anim->GetTrigger("unused"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameSize) {
    struct Case {
        float dt;
        float speed;
    } cases[] = {{1.0f / 60.0f, 1}, {0.1f, 1}, {1.0f / 3.0f, 1}, {1.0f / 3.0f, 4}, {0.25f, 1}};
    // The frames range from a sixtieth of a second to 1/3 s at speed 4, which is 1.33 s of
    // animation and longer than the whole clip.
    for (auto& c : cases) {
        log->heard.clear();
        anim->SetController(controller);
        anim->speed = c.speed;
        anim->SetTrigger("attack");
        // Attack plays to its end and returns to Idle, which has no events.
        Frames(static_cast<int>(1.5f / (c.dt * c.speed)) + 1, c.dt);
        // At least 1.5 s of animation have now run, enough for Attack's 1 s. With dt 0.25 that is
        // 1.5 / 0.25 + 1 = 7 frames, or 1.75 s.
        std::vector<std::string> order;
        for (auto& h : log->heard) order.push_back(h.function);
        // The order is that of the clip, even when a single frame covers all four events. Those at
        // time 0 and at the very end fire once each too.
        EXPECT_EQ(order, (std::vector<std::string>{"Hit0", "Hit25", "Hit50", "Hit100"})) << c.dt << " x" << c.speed;
        // Hit100 falls on the moment of the exit, yet its handler must still see Attack: the
        // clip's last events go out before the state changes.
        for (auto& h : log->heard) EXPECT_EQ(h.state, "Attack");
        EXPECT_EQ(anim->currentStateName(), "Idle");
    }
}

TEST_F(AnimatorTest, HandlerSeesTheEventsOwnTimeWithinALongFrame) {
    anim->speed = 4;
    anim->SetTrigger("attack");
    Frames(1, 1.0f / 3.0f);  // 1.33 s of animation: the whole clip and on into Idle
    ASSERT_EQ(log->heard.size(), 4u);
    // Entry 1 is Hit25 and entry 3 is Hit100. Each handler reads its event's own time, not the
    // 1.33 s at which the frame ends.
    EXPECT_FLOAT_EQ(log->heard[1].state_time, 0.25f);
    EXPECT_FLOAT_EQ(log->heard[3].state_time, 1.0f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_NEAR(anim->stateTime(), 4.0f / 3.0f - 1.0f, 1e-4f);  // the rest of the frame played on
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOnEveryLoop) {
    // Walk is 0.5 s with an event at 0.1: 3 s of walking pass it six times.
    struct Case {
        float dt;
        float speed;
        int frames;
    } cases[] = {{0.05f, 1, 60}, {0.3f, 1, 10}, {1.0f / 3.0f, 3, 3}};
    // Each case adds up to 3 s: 60 x 0.05, 10 x 0.3, and 3 frames of 1/3 s at speed 3. In the last
    // one a frame covers 1 s, so it passes the event twice.
    for (auto& c : cases) {
        log->heard.clear();
        anim->SetController(controller);
        anim->SetInteger("animation", 18);
        anim->speed = c.speed;
        Frames(c.frames, c.dt);
        EXPECT_EQ(log->Count("Step"), 6) << c.dt << " x" << c.speed;
        EXPECT_GE(anim->clipTime(), 0.0f);
        // State time grows past the clip's length, but clip time wraps. The end of a loop counts
        // as 0, so 0.5 itself is never reported.
        EXPECT_LT(anim->clipTime(), 0.5f);
    }
}

TEST_F(AnimatorTest, SpeedZeroOrPausedGameStopsTimeAndEvents) {
    anim->SetInteger("animation", 18);
    // Three frames are 0.05 s, which stops short of the Step event at 0.1.
    Frames(3);
    float t = anim->stateTime();
    log->heard.clear();
    anim->speed = 0;
    Frames(120);
    // Exact equality is meant: at speed 0 nothing may be added, not even a rounding error.
    EXPECT_EQ(anim->stateTime(), t);
    EXPECT_TRUE(log->heard.empty());
    // Parameters still pick the state while stopped (a preview model poses at time 0).
    anim->SetInteger("animation", 15);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Run");
    // The new state is entered at 0 and stays there, since the speed is still 0.
    EXPECT_EQ(anim->stateTime(), 0.0f);
    anim->speed = 1;
    anim->SetInteger("animation", 18);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(anim->stateTime(), 0.0f);
    EXPECT_TRUE(log->heard.empty());
    // The time scale is set on Time and not on this test's world, so it must be put back before
    // frames can count again.
    Time::SetTimeScale(1);
    Frames(12);
    // Twelve frames are 0.2 s: past the event at 0.1, and well before the next loop's at 0.6.
    EXPECT_EQ(log->Count("Step"), 1);
}

// State time runs at the animator's speed times the state's, whatever the state holds: none of
// its own transitions nor events (Run), events (Walk), an exit (Attack, before its end).
TEST_F(AnimatorTest, StateTimeRunsAtTheAnimatorsAndTheStatesSpeed) {
    const struct {
        const char* state;
        float state_speed, speed;
    } cases[] = {{"Run", 1, 1}, {"Run", 2, 0.5f}, {"Run", 3, 0.25f}, {"Walk", 2, 0.5f}, {"Attack", 0.5f, 1}};
    for (const auto& c : cases) {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddClip("Run", 0.4f, true);
        ctl->AddClip("Walk", 0.5f, true)->AddEvent({0.1f, "Step"});
        ctl->AddClip("Attack", 1.0f, false);
        // Only the state under test gets the special speed. The comparison goes through
        // std::string because comparing two char pointers would compare addresses.
        for (const char* st : {"Run", "Walk", "Attack"}) ctl->AddState(st, st, st == std::string(c.state) ? c.state_speed : 1);
        // A state may play a clip of another name: Idle uses the Run clip here.
        ctl->AddState("Idle", "Run");
        ctl->AddExit("Attack", "Idle");
        anim->SetController(ctl);
        anim->Play(c.state, 0.0f);
        anim->speed = c.speed;
        Frames(20, 0.015625f);  // exact in binary: the times add up exactly
        // The two speeds multiply: Run at 3 and 0.25 reaches 0.3125 x 0.75, about 0.234 s. Attack
        // at half speed reaches 0.156 s, far from its exit at 1 s.
        EXPECT_FLOAT_EQ(anim->stateTime(), 20 * 0.015625f * c.speed * c.state_speed) << c.state << " x" << c.state_speed;
        EXPECT_EQ(anim->currentStateName(), c.state);
    }
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeWithoutFiringWhatItSkips) {
    anim->speed = 0;
    ASSERT_TRUE(anim->Play("Walk", 3.0f));
    Frames(5);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    // Normalised time counts clip lengths and keeps whole loops: 3.0 on Walk is 1.5 s. That skips
    // three Step events, none of which may fire, and the clip time wraps to 0.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 3.0f);
    EXPECT_NEAR(anim->clipTime(), 0.0f, 1e-5f);
    EXPECT_TRUE(log->heard.empty());
    // A non-looping clip holds its last pose past the end.
    ASSERT_TRUE(anim->Play("Death", 2.0f));
    // 2.0 lengths of Death would be 2.4 s, but the clip does not loop, so its time stops at 1.2.
    EXPECT_FLOAT_EQ(anim->clipTime(), 1.2f);
    // Playing the state that plays goes on; an unknown state is refused.
    anim->speed = 1;
    ASSERT_TRUE(anim->Play("Run"));
    Frames(6);
    float t = anim->stateTime();
    EXPECT_TRUE(anim->Play("Run"));
    // Play without a time leaves a running state alone, unlike a trigger, which restarts it.
    EXPECT_EQ(anim->stateTime(), t);
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_EQ(anim->currentStateName(), "Run");
}

TEST_F(AnimatorTest, EventsAddedAtRunTimeAreSharedAndNotDoubled) {
    // Two copies of a thrower each add the same events to the shared "throw" clip.
    controller->AddClip("throw", 1.2f, false);
    // The fixture's animator already uses this controller; the addition reaches it because the
    // controller is shared and not copied.
    controller->AddState("throw");
    GameObject* other = world.CreateObject("other");
    auto* anim2 = other->AddComponent<Animator>(controller);
    auto* log2 = other->AddComponent<EventLog>();
    for (Animator* a : {anim, anim2}) {
        const AnimationClip* clip = nullptr;
        for (const AnimationClip* c : a->GetClips())
            if (c->name == "throw") clip = c;
        ASSERT_NE(clip, nullptr);
        a->AddEvent(clip, {0.7f, "ThrowObject"});
        a->AddEvent(clip, {1.0f, "ThrowObjectFinish"});
    }
    // Four calls were made but two events are kept: the second animator's additions match those
    // already on the shared clip.
    EXPECT_EQ(anim->GetClip("throw")->events().size(), 2u);
    EXPECT_FALSE(anim->AddEvent(anim->GetClip("throw"), {0.7f, "ThrowObject"}));
    EXPECT_TRUE(anim->AddEvent(anim->GetClip("throw"), {0.7f, "ThrowObject", 1}));  // other argument
    AnimationClip foreign("throw", 1, false);
    // This clip has the right name but does not belong to the controller. Clips are matched by
    // identity, so it is refused.
    EXPECT_FALSE(anim->AddEvent(&foreign, {0.1f, "X"}));
    EXPECT_FALSE(anim->AddEvent(nullptr, {0.1f, "X"}));

    anim->Play("throw");
    anim2->Play("throw");
    // 90 frames are 1.5 s, longer than the 1.2 s clip, so each animator passes each event once.
    Frames(90);
    for (EventLog* l : {log, log2}) {
        EXPECT_EQ(l->Count("ThrowObject"), 2);  // the two events at 0.7
        EXPECT_EQ(l->Count("ThrowObjectFinish"), 1);
    }
}

TEST_F(AnimatorTest, EventsReachReceiversOnTheObjectAndListenersOnly) {
    GameObject* elsewhere = world.CreateObject("elsewhere");
    auto* stranger = elsewhere->AddComponent<EventLog>();
    // A second receiver on the same object, switched off, to show that being on the right object
    // is not enough.
    auto* disabled = obj->AddComponent<EventLog>();
    disabled->SetEnabled(false);
    std::vector<std::string> heard;
    int id = anim->AddEventListener([&](const AnimationEvent& e) { heard.push_back(e.function_name); });
    anim->SetInteger("animation", 18);
    Frames(10);  // past 0.1 once
    EXPECT_EQ(log->Count("Step"), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"Step"});
    EXPECT_TRUE(stranger->heard.empty());
    EXPECT_TRUE(disabled->heard.empty());
    anim->RemoveEventListener(id);
    // Forty frames in all are about 0.667 s, past the second loop's event at 0.6. The component
    // hears it, and the removed listener stays at one.
    Frames(30);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log->Count("Step"), 2);
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateEndsTheOldClipsEvents) {
    log->switch_to = "Run";
    anim->speed = 4;
    anim->SetTrigger("attack");
    Frames(1, 1.0f / 3.0f);
    // The frame is long enough for all four hits, but Hit0's handler switches to Run, and the
    // other three must not follow from a clip that no longer plays.
    ASSERT_EQ(log->heard.size(), 1u);
    EXPECT_EQ(log->heard[0].function, "Hit0");
    EXPECT_EQ(anim->currentStateName(), "Run");
}

TEST_F(AnimatorTest, CopyKeepsControllerAndStateButNotListeners) {
    GameObject* tpl = world.CreateTemplate("monster");
    auto* a = tpl->AddComponent<Animator>(controller);
    a->SetInteger("animation", 18);
    a->Play("Walk");
    int calls = 0;
    a->AddEventListener([&](const AnimationEvent&) { ++calls; });
    GameObject* copy = world.Instantiate(tpl);
    auto* ca = copy->GetComponent<Animator>();
    EXPECT_EQ(ca->controller(), controller);
    EXPECT_EQ(ca->currentStateName(), "Walk");
    EXPECT_EQ(ca->GetInteger("animation"), 18);
    Frames(60);
    // A second of play passes the Step event, so a listener carried over to the copy would have
    // raised the count.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->stateTime(), 0.0f);  // templates never play
    EXPECT_GT(ca->stateTime(), 0.0f);
}

TEST_F(AnimatorTest, ControllerFromDataPlaysLikeOneBuiltInCode) {
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "clips": [{"name": "Idle", "length": 1, "loop": true},
                  {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.1, "function": "Step"}]},
                  {"name": "Attack", "length": 0.3}],
        "parameters": [{"name": "anim_state", "type": "int", "default": 0}],
        "map": [{"int": "anim_state", "value": 2, "state": "Walk"}, {"trigger": "attack", "state": "Attack"}],
        "transitions": [{"from": "Attack", "to": "Idle", "exit_time": 1, "when": [{"bool": "calm", "value": true}]},
                        {"from": "Attack", "to": "Walk", "exit_time": 1}]})"),
                                          &error);
    ASSERT_TRUE(c) << error;
    anim->SetController(c);
    EXPECT_EQ(anim->currentStateName(), "Idle");  // one state per clip, the first by default
    anim->SetInteger("anim_state", 2);
    Frames(40);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    // Forty frames are about 0.667 s, which passes the 0.5 s loop's event at 0.1 and at 0.6.
    EXPECT_EQ(log->Count("Step"), 2);
    // At Attack's end the first exit whose conditions hold is taken.
    anim->SetInteger("anim_state", 0);
    anim->SetBool("calm", true);
    anim->SetTrigger("attack");
    Frames(10);
    // Ten frames are 0.167 s, still inside the 0.3 s Attack: a condition that already holds does
    // not bring the exit forward.
    EXPECT_EQ(anim->currentStateName(), "Attack");
    Frames(20);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetBool("calm", false);
    anim->SetTrigger("attack");
    Frames(30);
    // With calm false the first exit does not apply, so the second, which has no conditions, is
    // taken. The order of the list decides only when several exits hold.
    EXPECT_EQ(anim->currentStateName(), "Walk");
}

TEST(AnimatorControllerData, FaultsNameTheirEntry) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({"clips": [{"length": 1}]})", "clips[0]: missing \"name\""},
        {R"({"clips": [{"name": "Walk", "length": "long"}]})", "clips[0] \"Walk\": \"length\" must be a number"},
        {R"({"clips": [{"name": "Walk", "length": -1}]})", "negative length"},
        {R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "B"}]})", "states[0] \"S\": no clip \"B\""},
        {R"({"clips": [{"name": "A"}], "default": "B"})", "no state \"B\""},
        {R"({"clips": [{"name": "A"}], "parameters": [{"name": "p", "type": "text"}]})", "unknown parameter type"},
        {R"({"clips": [{"name": "A"}], "map": [{"int": "p", "value": 1, "state": "Z"}]})", "map[0]: no state \"Z\""},
        {R"({"clips": [{"name": "A"}], "map": [{"state": "A"}]})", "map[0]: a condition needs"},
        {R"({"clips": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"int": "p", "mode": "about"}]}]})",
         "transitions[0] when[0]: unknown mode"},
        {R"({"clips": {"name": "A"}})", "\"clips\" must be a list"},
    };
    // Each text is valid JSON, so parsing succeeds and the fault is the controller's to find. A
    // clip with only a name is accepted, which keeps the later cases down to one fault each.
    // Positions in the messages count from 0.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " gave: " << error;
    }
}
