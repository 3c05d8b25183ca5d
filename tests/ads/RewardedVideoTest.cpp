// Rewarded videos: the plain interface, the game's video object on the local service (load,
// ready, show, reward, failure, closing early, the retry), and the switches that keep videos
// away.
#include "ads/ADSBase.h"
#include "ads/admobdemo1.h"
#include "ads/RewardedVideoService.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace td {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ADSBase, ThePlainOneIsReadyButNeverRewards) {
    ADSBase ad;
    int rewards = 0;
    ad.AdRewardSuccessCallback.push_back([&] { ++rewards; });
    ad.Start();
    EXPECT_TRUE(ad.IsReady());
    ad.ShowAd();
    ad.Update();
    EXPECT_EQ(rewards, 0);
}

// Gives each test a fresh world with one service in it and records the names of the events that
// service sends. The video object is made by the first call of Ad(), not here, so a test can
// change settings or the time scale before the first request goes out.
class RewardedVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
        // This switch is static and outlives the world, so it is put back before and after each
        // test.
        RewardedVideoService::SwitchOffForThisRun(false);
        world_ = std::make_unique<World>();
        service_ = world_->CreateObject("RewardedVideoService")->AddComponent<RewardedVideoService>();
        service_->OnRewardedVideoEvent.AddListener(
            [this](const std::string& event, const std::string&) { events_.push_back(event); });
    }
    void TearDown() override {
        // Released before the world, so the video object does not outlive the service it was
        // started with.
        ad_.reset();
        world_.reset();
        RewardedVideoService::SwitchOffForThisRun(false);
        Log::SetQuiet(false);
    }
    // Frames of the world, each also driving the video object's upkeep as its owner does.
    void StepSeconds(float s) {
        // Rounded to whole frames: 1 s is 60 steps, 0 s none. Tests add kFrame to a duration to
        // land just past it. A video object held outside ad_ gets no Update from here.
        for (long i = 0; i < std::lround(s / kFrame); ++i) {
            world_->Step(kFrame);
            if (ad_) ad_->Update();
        }
    }
    admobdemo1& Ad() {
        if (!ad_) {
            ad_ = std::make_unique<admobdemo1>();
            ad_->AdRewardSuccessCallback.push_back([this] { ++rewards_; });
            ad_->Start();
        }
        return *ad_;
    }
    int Count(const char* event) const { return static_cast<int>(std::count(events_.begin(), events_.end(), event)); }

    std::unique_ptr<World> world_;
    RewardedVideoService* service_ = nullptr;
    std::unique_ptr<admobdemo1> ad_;
    std::vector<std::string> events_;
    int rewards_ = 0;
};

TEST_F(RewardedVideoTest, ALoadedVideoIsShownAndRewardsOnce) {
    Ad();
    EXPECT_EQ(Ad().videoID, RewardedVideoService::ConfiguredUnitId());
    EXPECT_FALSE(Ad().videoID.empty());
    EXPECT_FALSE(Ad().IsReady()) << "loading takes a moment";
    StepSeconds(service_->load_seconds + kFrame);
    ASSERT_TRUE(Ad().IsReady());
    EXPECT_EQ(Count(RewardedVideoService::kLoaded), 1);

    Ad().ShowAd();
    EXPECT_FALSE(Ad().IsReady());
    // Stops half a second short of the end; the 1 s step below crosses it by the other half.
    StepSeconds(service_->show_seconds - 0.5f);
    EXPECT_EQ(rewards_, 0) << "not before the end";
    StepSeconds(1);
    EXPECT_EQ(rewards_, 1);
    EXPECT_EQ(Count(RewardedVideoService::kRewarded), 1);
    EXPECT_EQ(Count(RewardedVideoService::kClosed), 1);
    EXPECT_FALSE(Ad().IsReady()) << "used up";
    StepSeconds(10);
    EXPECT_EQ(rewards_, 1);
}

TEST_F(RewardedVideoTest, EveryRewardCallsEveryHandler) {
    int second = 0;
    Ad().AdRewardSuccessCallback.push_back([&] { ++second; });
    Ad().AdRewardSuccessCallback.push_back(nullptr);  // an empty handler is skipped
    for (int video = 0; video < 2; ++video) {
        // The comma runs the wait first and then yields IsReady. The first video needs just the
        // load time; the second also waits out cooling_full, since the first one is used up and
        // another has to be requested.
        ASSERT_TRUE(video == 0 ? (StepSeconds(service_->load_seconds + kFrame), Ad().IsReady())
                               : (StepSeconds(Ad().cooling_full + service_->load_seconds + kFrame), Ad().IsReady()));
        Ad().ShowAd();
        StepSeconds(service_->show_seconds + kFrame);
    }
    EXPECT_EQ(rewards_, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(RewardedVideoTest, ARewardWithNoHandlerDoesNothing) {
    // Not held in ad_, so its Update is never called: loading and showing proceed through the
    // service, which still reports the reward although no handler is registered.
    admobdemo1 lone;
    lone.Start();
    StepSeconds(service_->load_seconds + kFrame);
    ASSERT_TRUE(lone.IsReady());
    lone.ShowAd();
    StepSeconds(service_->show_seconds + kFrame);
    EXPECT_EQ(Count(RewardedVideoService::kRewarded), 1);
}

TEST_F(RewardedVideoTest, ClosingEarlyGivesNoRewardAndTheRetryBringsAnother) {
    StepSeconds(0);
    Ad();
    StepSeconds(service_->load_seconds + kFrame);
    Ad().ShowAd();
    // The test relies on show_seconds being longer than this, so that the video is still playing
    // when it is closed.
    StepSeconds(1);
    service_->CloseRewardedVideo();
    StepSeconds(kFrame);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(Count(RewardedVideoService::kClosed), 1);
    EXPECT_FALSE(Ad().IsReady());
    StepSeconds(Ad().cooling_full + service_->load_seconds + kFrame);
    EXPECT_TRUE(Ad().IsReady());
}

TEST_F(RewardedVideoTest, EverythingRunsOnRealTime) {
    world_->time.scale = 0;  // the screens that offer videos pause the game
    Ad();
    // Game time stands still, so these waits succeed only if loading and showing count real time.
    StepSeconds(service_->load_seconds + kFrame);
    ASSERT_TRUE(Ad().IsReady());
    Ad().ShowAd();
    StepSeconds(service_->show_seconds + kFrame);
    EXPECT_EQ(rewards_, 1);
}

TEST_F(RewardedVideoTest, SwitchedOffThereIsNeverAVideoAndTheRetryKeepsAsking) {
    struct Case {
        const char* name;
        bool setting_off, command_line_off;
    } const cases[] = {{"the setting", true, false}, {"--no-video", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new video object and an empty event list keep the failure count to this case alone.
        ad_.reset();
        events_.clear();
        RewardedVideoService::SetStoredSetting(!c.setting_off);
        RewardedVideoService::SwitchOffForThisRun(c.command_line_off);
        Ad();
        // Three cooldowns after the first request give 1 + 3 = 4 failures; the added load time and
        // 0.1 s are slack for the last one.
        StepSeconds(3 * Ad().cooling_full + service_->load_seconds + 0.1f);
        EXPECT_FALSE(Ad().IsReady());
        EXPECT_EQ(Count(RewardedVideoService::kFailedToLoad), 4) << "the first request and three retries";
        Ad().ShowAd();
        StepSeconds(service_->show_seconds + kFrame);
        EXPECT_EQ(rewards_, 0);
    }
}

TEST_F(RewardedVideoTest, AVideoLoadedBeforeVideosWereSwitchedOffIsNotOffered) {
    Ad();
    StepSeconds(service_->load_seconds + kFrame);
    ASSERT_TRUE(Ad().IsReady());
    // No frame is stepped between these checks, so the same loaded video is withheld and then
    // offered again: IsReady follows the setting at each call.
    RewardedVideoService::SetStoredSetting(false);
    EXPECT_FALSE(Ad().IsReady());
    RewardedVideoService::SetStoredSetting(true);
    EXPECT_TRUE(Ad().IsReady());
}

TEST_F(RewardedVideoTest, WithoutTheServiceThereIsNoVideo) {
    // Gone at once, so Start below already finds no service; service_ must not be used after this.
    world_->DestroyImmediate(service_->gameObject());
    admobdemo1 ad;
    ad.Start();
    StepSeconds(6);
    ad.Update();
    EXPECT_FALSE(ad.IsReady());
    ad.ShowAd();
}

}  // namespace
}  // namespace td
