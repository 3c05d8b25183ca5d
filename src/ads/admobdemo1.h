// The game's rewarded video, on top of the build's rewarded-video service: Start takes the
// service, asks it for a video of the configured ad unit and listens for its events; a
// rewarded event calls the reward callbacks. Update asks again, at most every cooling_full
// seconds, while no video is ready, so a failed or used-up video is replaced.
//
// Update counts real frame time: its owner, the game-over screen, pauses the game while it
// waits, and the retry must go on then.
#pragma once

#include "ads/ADSBase.h"
#include "ads/RewardedVideoService.h"

#include <string>

namespace td {

class admobdemo1 : public ADSBase {
public:
    std::string videoID;
    Ref<RewardedVideoService> ad;
    float cooling = 0;
    float cooling_full = 5;
    bool is_show = false;
    int try_count = 0;

    admobdemo1() = default;
    admobdemo1(const admobdemo1&) = delete;
    admobdemo1& operator=(const admobdemo1&) = delete;
    ~admobdemo1() override;

    void Start() override;
    void Update() override;
    void ShowAd() override;
    bool IsReady() override;
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

private:
    int listener_ = 0;
};

}  // namespace td
