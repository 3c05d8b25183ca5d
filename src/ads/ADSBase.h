// The rewarded-video interface the game-over screen talks to. The plain one does nothing and
// reports a video as ready, so it never grants a reward; the build's video object derives from
// it (admobdemo1). Its operations are ordinary methods its owner calls, not engine steps.
//
//   ad->AdRewardSuccessCallback.push_back([this] { Continue(); });
//   if (ad->IsReady()) ad->ShowAd();   // the reward arrives later, through the callbacks
#pragma once

#include <functional>
#include <vector>

namespace td {

class ADSBase {
public:
    // Each is called once every time the reward of a video is granted.
    std::vector<std::function<void()>> AdRewardSuccessCallback;

    virtual ~ADSBase() = default;
    virtual void Start() {}
    virtual void ShowAd() {}
    // Periodic upkeep, from the owner's frame step.
    virtual void Update() {}
    virtual bool IsReady() { return true; }

protected:
    // Calls every callback that is set, in the order they were added.
    void GrantReward();
};

}  // namespace td
