#include "engine/Routine.h"

namespace td {

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    // Run the child now; when it ends without waiting, the parent goes straight on.
    if (parent->child->Resume()) {
        parent->child.reset();
        return false;
    }
    parent->wait = Wait{};
    parent->wait.kind = WaitKind::Child;
    return true;
}

bool Routine::Resume() {
    if (!h_ || h_.done()) return true;
    auto& p = h_.promise();
    if (p.child) {
        if (!p.child->Resume()) return false;
        p.child.reset();
    }
    h_.resume();
    return h_.done();
}

Routine::Wait& Routine::CurrentWait() {
    auto& p = h_.promise();
    if (p.child) return p.child->CurrentWait();
    return p.wait;
}

Routine DelayedCall(float seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace td
