#include "ads/ADSBase.h"

#include "core/SafetyAction.h"

namespace td {

void ADSBase::GrantReward() {
    // A callback may add another; the calls of this reward go to the list as it was.
    const std::vector<std::function<void()>> callbacks = AdRewardSuccessCallback;
    for (const std::function<void()>& callback : callbacks) SafetyAction::SafeInvoke(callback);
}

}  // namespace td
