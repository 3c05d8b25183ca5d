// Calls a callback only when one is set, so optional handlers need no test at every call site.
//
//   SafetyAction::SafeInvoke(on_reward);           // nothing happens when on_reward is empty
//   SafetyAction::SafeInvoke(on_hit, target, 3.5f);
#pragma once

#include <functional>
#include <utility>

namespace td {

class SafetyAction {
public:
    template <class... Args, class... Given>
    static void SafeInvoke(const std::function<void(Args...)>& action, Given&&... args) {
        if (action) action(std::forward<Given>(args)...);
    }
};

}  // namespace td
