// The rewarded-video service of the desktop build: a local stand-in for an advertising
// network, with the shape such services have — load a video for an ad unit, ask whether one is
// ready, show it, and hear the outcome through events.
//
// A load takes load_seconds; then a video is ready, unless videos are switched off (the
// player's setting, or --no-video for one run) or no unit is given, and then the load fails.
// Showing plays a full-screen countdown of show_seconds (RewardedVideoScreen draws it), then
// reports the reward and closes; a viewer who closes it early gets no reward. A shown video is
// used up. Everything runs on real time: the screens that offer videos pause the game.
//
//   auto* service = RewardedVideoService::Instance.get();
//   int id = service->OnRewardedVideoEvent.AddListener([](const std::string& event, const std::string&) {
//       if (event == RewardedVideoService::kRewarded) Continue();
//   });
//   service->LoadRewardedVideo(RewardedVideoService::ConfiguredUnitId());
//   if (service->IsRewardedVideoReady()) service->ShowRewardedVideo();
//
// Events are sent from the service's frame step, never from inside one of its calls.
#pragma once

#include "engine/Singleton.h"
#include "engine/Event.h"

#include <string>
#include <vector>

namespace td {

class RewardedVideoService : public Singleton<RewardedVideoService> {
    COMPONENT(RewardedVideoService)
public:
    enum class State { Idle, Loading, Ready, Showing };

    static constexpr const char* kLoaded = "onRewardedVideoLoaded";
    static constexpr const char* kFailedToLoad = "onRewardedVideoFailedToLoad";
    static constexpr const char* kOpened = "onRewardedVideoOpened";
    static constexpr const char* kRewarded = "onRewardedVideoRewarded";
    static constexpr const char* kClosed = "onRewardedVideoClosed";
    // The player's choice, kept in the preferences: "off" switches videos off.
    static constexpr const char* kPreferenceKey = "rewarded_video";

    float load_seconds = 1.0f;
    float show_seconds = 5.0f;
    // (event name, message)
    Event<std::string, std::string> OnRewardedVideoEvent;

    // The rewarded-video ad unit of this build (a build setting).
    static std::string ConfiguredUnitId();

    // Whether videos may be offered: the player's setting and this run's command line agree.
    static bool VideosEnabled();
    static bool StoredSetting();
    static void SetStoredSetting(bool on);
    // --no-video: no video in this run, whatever the setting says; not kept.
    static void SwitchOffForThisRun(bool off);
    static bool SwitchedOffForThisRun() { return switched_off_for_run_; }

    // Asks for a video; ignored while one is loading, ready or showing.
    void LoadRewardedVideo(const std::string& unit_id);
    bool IsRewardedVideoReady() const;
    // Starts the ready video; does nothing when none is ready.
    void ShowRewardedVideo();
    // The viewer closes the video before its end: closed, no reward.
    void CloseRewardedVideo();

    State state() const { return state_; }
    // Seconds of the showing video still to play; 0 when none shows.
    float SecondsLeft() const { return state_ == State::Showing ? timer_ : 0; }
    float ShowProgress() const;

    void Update() override;

private:
    struct Pending {
        std::string event, message;
    };
    void Send(const char* event, const std::string& message);

    static inline bool switched_off_for_run_ = false;
    State state_ = State::Idle;
    float timer_ = 0;
    std::string unit_;
    bool close_requested_ = false;
    std::vector<Pending> pending_;
};

}  // namespace td
