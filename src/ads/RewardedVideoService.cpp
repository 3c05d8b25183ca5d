/*
 * Walks one video through Idle, Loading, Ready and Showing and back to Idle. The public calls only
 * change the state, set the shared countdown timer_ and queue events; Update runs the countdown,
 * makes the timed steps and delivers the queue at its end.
 */
#include "ads/RewardedVideoService.h"

#include "engine/Prefs.h"
#include "engine/Time.h"

#include <algorithm>

#ifndef TD_REWARDED_VIDEO_UNIT
#define TD_REWARDED_VIDEO_UNIT "local-rewarded-video"
#endif

namespace td {

std::string RewardedVideoService::ConfiguredUnitId() { return TD_REWARDED_VIDEO_UNIT; }

// Only the exact text "off" counts as off; any other stored text leaves videos on.
bool RewardedVideoService::StoredSetting() { return Prefs::GetString(kPreferenceKey) != "off"; }

void RewardedVideoService::SetStoredSetting(bool on) { Prefs::SetString(kPreferenceKey, on ? "on" : "off"); }

void RewardedVideoService::SwitchOffForThisRun(bool off) { switched_off_for_run_ = off; }

bool RewardedVideoService::VideosEnabled() { return !switched_off_for_run_ && StoredSetting(); }

void RewardedVideoService::LoadRewardedVideo(const std::string& unit_id) {
    if (state_ != State::Idle) return;
    unit_ = unit_id;
    state_ = State::Loading;
    timer_ = load_seconds;
}

// A video loaded before the player switched videos off is not offered either.
bool RewardedVideoService::IsRewardedVideoReady() const { return state_ == State::Ready && VideosEnabled(); }

void RewardedVideoService::ShowRewardedVideo() {
    if (!IsRewardedVideoReady()) return;
    state_ = State::Showing;
    timer_ = show_seconds;
    // Closing early leaves the flag set, so without this reset the next video would close on its
    // first Update, unrewarded.
    close_requested_ = false;
    Send(kOpened, unit_);
}

void RewardedVideoService::CloseRewardedVideo() {
    if (state_ == State::Showing) close_requested_ = true;
}

float RewardedVideoService::ShowProgress() const {
    if (state_ != State::Showing || show_seconds <= 0) return 0;
    // With 3.75 of 5 seconds left this gives 0.25.
    return std::clamp(1 - timer_ / show_seconds, 0.0f, 1.0f);
}

void RewardedVideoService::Send(const char* event, const std::string& message) { pending_.push_back({event, message}); }

void RewardedVideoService::Update() {
    const float dt = Time::unscaledDeltaTime();
    switch (state_) {
        case State::Loading:
            timer_ -= dt;
            if (timer_ > 0) break;
            // Tested when the load ends, so a switch made during the load still counts.
            if (!VideosEnabled()) {
                state_ = State::Idle;
                Send(kFailedToLoad, "videos are switched off");
            } else if (unit_.empty()) {
                state_ = State::Idle;
                Send(kFailedToLoad, "no ad unit");
            } else {
                state_ = State::Ready;
                Send(kLoaded, unit_);
            }
            break;
        case State::Showing:
            // Comes before the countdown: a close already asked for wins over a reward due in the
            // same frame.
            if (close_requested_) {
                state_ = State::Idle;
                Send(kClosed, unit_);
                break;
            }
            timer_ -= dt;
            if (timer_ > 0) break;
            state_ = State::Idle;
            Send(kRewarded, unit_);
            Send(kClosed, unit_);
            break;
        case State::Idle:
        case State::Ready:
            break;
    }
    // Listeners may call back into the service (a new load after the close); they see the
    // state the events describe.
    std::vector<Pending> events;
    // Events queued by listeners land in the emptied pending_ and wait for the next Update, so the
    // loop's vector never changes under it.
    events.swap(pending_);
    for (const Pending& e : events) OnRewardedVideoEvent.Invoke(e.event, e.message);
}

}  // namespace td
