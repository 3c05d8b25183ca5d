#include "ads/admobdemo1.h"

#include "engine/Time.h"

namespace td {

admobdemo1::~admobdemo1() {
    if (ad && listener_) ad->OnRewardedVideoEvent.RemoveListener(listener_);
}

void admobdemo1::Start() {
    ad = RewardedVideoService::Instance.get();
    videoID = RewardedVideoService::ConfiguredUnitId();
    if (!ad) return;  // a scene without the service never has a video
    if (!listener_)
        listener_ = ad->OnRewardedVideoEvent.AddListener(
            [this](const std::string& eventName, const std::string& msg) { onRewardedVideoEvent(eventName, msg); });
    ad->LoadRewardedVideo(videoID);
}

void admobdemo1::Update() {
    cooling += Time::unscaledDeltaTime();
    if (cooling <= cooling_full) return;
    cooling -= cooling_full;
    if (ad && !ad->IsRewardedVideoReady()) ad->LoadRewardedVideo(videoID);
}

void admobdemo1::ShowAd() {
    if (ad && ad->IsRewardedVideoReady()) ad->ShowRewardedVideo();
}

bool admobdemo1::IsReady() { return ad && ad->IsRewardedVideoReady(); }

// Failing to load and closing are expected and need nothing: the retry asks again.
void admobdemo1::onRewardedVideoEvent(const std::string& eventName, const std::string& /*msg*/) {
    if (eventName == RewardedVideoService::kRewarded) GrantReward();
}

}  // namespace td
