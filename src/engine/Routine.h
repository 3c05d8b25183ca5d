// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Blink(float period) {            // a member function of a component
//       while (true) {
//           Toggle();
//           co_await WaitForSeconds(period); // game time: stands still while paused
//       }
//   }
//   StartCoroutine(Blink(0.5f));
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame (one frame),
// WaitForEndOfFrame, WaitUntil(predicate), or another Routine (runs it to its end first).
// A routine is never made from a capturing lambda: the lambda dies before the routine does.
// Use a member function, or a free function taking its arguments by value.
#pragma once

#include "engine/Pool.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace td {

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

enum class WaitKind { None, Seconds, Realtime, EndOfFrame, NextFrame, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        WaitKind kind = WaitKind::None;
        float amount = 0;
        bool fresh = false;      // set on suspension; the scheduler then fixes `until`
        double until = 0;        // game or real time to resume at
        int64_t frame = 0;       // frame in which the wait began
        std::function<bool()> predicate;
    };

    struct promise_type {
        // A shot's sound or a tower's delayed volley starts a routine: the frames are recycled.
        static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
        static void operator delete(void* block, std::size_t bytes) noexcept { pool::Free(block, bytes); }
        Wait wait;
        std::unique_ptr<Routine> child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w) { return Set(WaitKind::Seconds, w.seconds); }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { return Set(WaitKind::Realtime, w.seconds); }
        std::suspend_always await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame, 0); }
        std::suspend_always await_transform(NextFrame) { return Set(WaitKind::NextFrame, 0); }
        std::suspend_always await_transform(WaitUntil w) {
            Set(WaitKind::Until, 0);
            wait.predicate = std::move(w.predicate);
            return {};
        }
        // Awaiting another routine runs it now up to its first wait; the parent resumes when
        // it has finished.
        struct ChildAwaiter {
            promise_type* parent;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child) {
            this->child = std::make_unique<Routine>(std::move(child));
            return ChildAwaiter{this};
        }

    private:
        std::suspend_always Set(WaitKind k, float amount) {
            wait = Wait{};
            wait.kind = k;
            wait.amount = amount;
            wait.fresh = true;
            return {};
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Resumes the innermost waiting routine once; returns true when this routine has ended.
    bool Resume();
    // The innermost routine's current wait.
    Wait& CurrentWait();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

using RoutineHandle = uint64_t;

// A routine that waits `seconds` of game time and then calls `action` once.
Routine DelayedCall(float seconds, std::function<void()> action);

}  // namespace td
