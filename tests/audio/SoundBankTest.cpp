// Every sound effect id with a clip gets a sane, clean clip; the music loops without a seam.
#include "audio/MusicTrack.h"
#include "audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace td {
namespace {

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(std::max<size_t>(to - from, 1))));
}

TEST(SoundBank, EveryEffectIdHasACleanClipOfItsOwn) {
    std::set<std::string> names;
    std::vector<std::vector<float>> seen;
    for (int id = SoundBank::kFirstClip; id <= SoundBank::kLastClip; ++id) {
        SCOPED_TRACE("sound " + std::to_string(id));
        AudioClipPtr clip = SoundBank::Clip(id);
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->hasData());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), SoundBank::kSampleRate);
        EXPECT_GE(clip->length(), 0.1f);
        EXPECT_LE(clip->length(), 1.5f);
        const std::vector<float>& s = clip->floatData();
        float peak = Peak(s);
        EXPECT_LE(peak, 0.99f) << "clips";
        EXPECT_GE(peak, 0.5f) << "too quiet: not normalised";
        // Starts and ends at silence: no click when it starts or is cut off.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        EXPECT_GT(Rms(s, 0, s.size()), 0.02f) << "mostly silent";
        names.insert(clip->name);
        for (const auto& other : seen) EXPECT_NE(other, s) << "two ids share one sound";
        seen.push_back(s);
    }
    EXPECT_EQ(names.size(), 15u);
}

TEST(SoundBank, IdsWithoutAClipStaySilent) {
    for (int id : {-1, 0, 15, 31, 32, 100}) {
        EXPECT_EQ(SoundBank::Clip(id), nullptr) << id;
        EXPECT_EQ(SoundBank::SilentClip(id), nullptr) << id;
    }
}

// A headless run's silent stand-ins last exactly as long as the sounds: the game removes each
// sound's emitter when its clip ends, so a length off by one sample would change the run.
TEST(SoundBank, SilentClipsMatchTheSoundsToTheSample) {
    for (int id = SoundBank::kFirstClip; id <= SoundBank::kLastClip; ++id) {
        SCOPED_TRACE("sound " + std::to_string(id));
        AudioClipPtr sound = SoundBank::Clip(id), silent = SoundBank::SilentClip(id);
        ASSERT_NE(silent, nullptr);
        EXPECT_EQ(silent->name, sound->name);
        EXPECT_EQ(silent->samples(), sound->samples());
        EXPECT_EQ(silent->frequency(), sound->frequency());
        EXPECT_EQ(silent->channels(), sound->channels());
        EXPECT_EQ(silent->length(), sound->length());
        EXPECT_EQ(Peak(silent->floatData()), 0.0f);
    }
}

TEST(SoundBank, ClipsAreMadeOnceAndShared) {
    EXPECT_EQ(SoundBank::Clip(18), SoundBank::Clip(18));
    EXPECT_EQ(SoundBank::Music(), SoundBank::Music());
}

TEST(SoundBank, MusicLoopsWithoutASeam) {
    AudioClipPtr music = SoundBank::Music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->hasData());
    EXPECT_GE(music->length(), 30.0f);
    EXPECT_LE(music->length(), 60.0f);
    EXPECT_NEAR(music->length(), MusicTrack::LoopSeconds(), 1.0f / SoundBank::kSampleRate);
    const std::vector<float>& s = music->floatData();
    EXPECT_LE(Peak(s), 0.99f);
    // The step from the last sample back to the first is an ordinary step of the music.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical);
    // And it does not fade out and in around the loop point.
    size_t tenth = static_cast<size_t>(SoundBank::kSampleRate / 10);
    float middle = Rms(s, s.size() / 2, s.size() / 2 + tenth);
    EXPECT_GT(Rms(s, 0, tenth), 0.25f * middle);
    EXPECT_GT(Rms(s, s.size() - tenth, s.size()), 0.25f * middle);
}

}  // namespace
}  // namespace td
