// Listener lists and keyboard state.
#include "engine/Event.h"
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace td;

namespace {

TEST(EventTest, ListenersRunInOrderAndChangesDuringInvokeWaitForTheNextOne) {
    Event<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // AddListener returns an id, kept here because RemoveListener needs it to find this entry
    // later.
    int b = e.AddListener([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Adds to the list while Invoke is walking it. The new listener must not run in the same
        // call, so "late1" is absent below.
        e.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    e.RemoveListener(b);
    calls.clear();
    e.Invoke(2);
    // b was removed after its single run, so it added one late listener, and that one now runs
    // after a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));

    // A listener that clears the list still lets this call finish.
    Event<> clear;
    int ran = 0;
    clear.AddListener([&] {
        ++ran;
        clear.RemoveAllListeners();
    });
    clear.AddListener([&] { ++ran; });
    clear.Invoke();
    clear.Invoke();
    // The first Invoke runs both listeners although the first one empties the list, which makes 2.
    // The second finds nothing to run.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(clear.listenerCount(), 0u);
}

TEST(EventTest, ACopyStartsWithoutListenersAMoveKeepsThem) {
    Event<> original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    Event<> copy = original;
    copy.Invoke();
    // An owner that is copied does not pass on its subscribers, so invoking the copy leaves the
    // count at 0.
    EXPECT_EQ(calls, 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);

    // Moving is not copying: the listeners go along.
    std::vector<Event<>> events;
    events.emplace_back().AddListener([&] { ++calls; });
    // A vector copies its elements when it grows if their move constructor may throw and a copy
    // exists. Since a copy starts empty, this also guards that the move of Event is noexcept.
    for (int i = 0; i < 8; ++i) events.emplace_back();  // the vector moves its events as it grows
    events[0].Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(InputTest, KeyDownAndUpLastOneFrame) {
    // Input is static state, so keys left held by another test would otherwise leak into the first
    // step.
    Input::ResetAll();
    struct Step {
        std::vector<std::pair<Key, bool>> events;
        bool held, down, up;
    };
    const Step steps[] = {
        {{{Key::Escape, true}}, true, true, false},
        {{}, true, false, false},
        {{{Key::Escape, true}}, true, false, false},  // key repeat is not a new press
        {{{Key::Escape, false}}, false, false, true},
        {{{Key::Escape, true}, {Key::Escape, false}}, false, true, true},  // a tap within one frame
        {{}, false, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Starts the frame before its events go in, because this is what ends the previous frame's
        // down and up marks. The held state carries over.
        Input::NewFrame();
        for (auto [k, d] : steps[i].events) Input::SetKey(k, d);
        EXPECT_EQ(Input::GetKey(Key::Escape), steps[i].held);
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), steps[i].down);
        EXPECT_EQ(Input::GetKeyUp(Key::Escape), steps[i].up);
    }
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(Key::F1)), Key::F1);
    EXPECT_EQ(Input::KeyFromName("NoSuchKey"), Key::None);
}

}  // namespace
