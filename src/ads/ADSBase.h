// The rewarded-video interface the game-over screen talks to. The plain one reports a video
// as ready but never grants a reward; a build's video service derives from it.
#pragma once

#include <functional>
#include <vector>

namespace td {

class ADSBase {
public:
    // Called once each time the reward of a video is granted.
    std::vector<std::function<void()>> AdRewardSuccessCallback;

    virtual ~ADSBase() = default;
    virtual void Start() {}
    virtual void ShowAd() {}
    virtual void Update() {}
    virtual bool IsReady() { return true; }
};

}  // namespace td
