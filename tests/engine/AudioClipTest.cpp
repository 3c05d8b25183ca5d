// Clips and the synthesiser: lengths, sample formats and what the tones put in the buffer.
#include "engine/AudioClip.h"
#include "engine/AudioSynth.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace td;

// Checks how clips are built and how the synthesiser fills a sample buffer. The clip tests build
// clips from frame counts, float or 16-bit samples, or a bare length, then check duration, refusal
// of bad shapes and conversion between formats. The synthesiser tests add tones or mix one buffer
// into another, read samples at computed indices, and carry the result over to a clip. Sample
// rates are small round numbers, so most indices are simply seconds times rate.
TEST(AudioClip, LengthComesFromFramesOverRateOrIsGiven) {
    struct Case {
        const char* what;
        AudioClipPtr clip;
        float length;
        int channels;
    } cases[] = {
        {"mono float", AudioClip::Create("a", 22050, 1, 44100), 0.5f, 1},
        {"stereo float", AudioClip::FromSamples("b", std::vector<float>(2 * 11025), 2, 22050), 0.5f, 2},
        {"mono pcm", AudioClip::FromPcm16("c", std::vector<int16_t>(8000), 1, 16000), 0.5f, 1},
        {"length only", AudioClip::FromLength("d", 1.75f), 1.75f, 0},
        {"negative length", AudioClip::FromLength("e", -3), 0, 0},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.clip) << c.what;
        EXPECT_FLOAT_EQ(c.clip->length(), c.length) << c.what;
        EXPECT_EQ(c.clip->channels(), c.channels) << c.what;
        EXPECT_EQ(c.clip->hasData(), c.channels > 0) << c.what;
    }
}

// The table holds captureless lambdas rather than finished clips, so each clip is attempted inside
// the loop, after the log has been silenced and cleared. Built in the table, they would all log
// before the first Clear.
TEST(AudioClip, UnplayableShapesGiveNoClipAndOneLine) {
    struct Case {
        const char* what;
        AudioClipPtr (*make)();
    } cases[] = {
        {"three channels", [] { return AudioClip::Create("x", 100, 3, 44100); }},
        {"zero rate", [] { return AudioClip::Create("x", 100, 1, 0); }},
        {"no frames", [] { return AudioClip::Create("x", 0, 1, 44100); }},
        {"half a frame", [] { return AudioClip::FromSamples("x", std::vector<float>(3), 2, 44100); }},
    };
    Log::SetQuiet(true);
    for (auto& c : cases) {
        Log::Clear();
        EXPECT_FALSE(c.make()) << c.what;
        // This must be an ASSERT, because the next line indexes the first log entry.
        ASSERT_EQ(Log::Recent().size(), 1u) << c.what;
        EXPECT_NE(Log::Recent()[0].find("audio clip \"x\""), std::string::npos);
    }
    Log::SetQuiet(false);
}

TEST(AudioClip, SamplesRoundTripBetweenFormats) {
    auto clip = AudioClip::Create("a", 4, 2, 8000);
    // Frame 1 of a two-channel clip begins at sample 2, so the five values fill samples 2 to 6.
    // Sample 0, sample 1 and the unmatched sample 7 keep their initial zero.
    ASSERT_TRUE(clip->SetData({0.5f, -0.5f, 2.0f, -2.0f, 1.0f}, 1));  // the last frame gets one sample
    std::vector<float> out(8);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0.5f, -0.5f, 2.0f, -2.0f, 1.0f, 0}));
    // 16-bit conversion clamps to [-1, 1].
    EXPECT_EQ(clip->ToPcm16(), (std::vector<int16_t>{0, 0, 16384, -16384, 32767, -32767, 32767, 0}));
    // Valid frames are 0 to 3, so a write starting at frame 4 is refused. A clip made from a
    // length alone has no samples to write into and refuses too.
    EXPECT_FALSE(clip->SetData({1}, 4));
    EXPECT_FALSE(AudioClip::FromLength("n", 1)->SetData({1}, 0));

    auto pcm = AudioClip::FromPcm16("p", {0, 32767, -32767}, 1, 8000);
    std::vector<float> f(4);
    ASSERT_TRUE(pcm->GetData(f, 0));
    EXPECT_EQ(f, (std::vector<float>{0, 1, -1, 0}));  // past the end reads as silence
}

TEST(AudioSynth, ToneFillsItsSpanWithTheWaveform) {
    AudioSynth s(1.0f, 8000);
    Tone sine;
    sine.frequency = 1000;  // 8 samples a period
    sine.volume = 1;
    sine.start = 0.25f;
    sine.duration = 0.5f;
    sine.envelope = {0, 0, 1, 0};  // flat
    s.Add(sine);
    const auto& x = s.samples();
    // The tone covers samples 2000 to 5999: it starts at 0.25 * 8000 and runs for 0.5 * 8000 =
    // 4000 samples.
    ASSERT_EQ(x.size(), 8000u);
    EXPECT_EQ(x[1999], 0.0f);  // before the tone
    EXPECT_NEAR(x[2000 + 2], 1.0f, 1e-5f);  // a quarter period in
    EXPECT_NEAR(x[2000 + 6], -1.0f, 1e-5f);
    EXPECT_EQ(x[6000], 0.0f);  // after it
    auto clip = s.ToClip("beep");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->frequency(), 8000);
}

TEST(AudioSynth, EnvelopeRisesHoldsAndFadesToZeroAtTheEnd) {
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, gain;
    } cases[] = {{0, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.3f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0}, {1.1f, 0}};
    // The release takes the last 0.2 s of the 1 s duration. At 0.9 s it is half done, so the
    // sustain gain 0.5 has dropped to 0.25. At 0.15 s the decay is halfway from 1 to 0.5, giving
    // 0.75.
    for (auto& c : cases) EXPECT_NEAR(e.Gain(c.t, 1.0f), c.gain, 1e-5f) << c.t;
}

TEST(AudioSynth, NoiseIsItsOwnAndLeavesTheGameRandomAlone) {
    World world;
    Random::InitState(5);
    float expected = Random::value();
    // Seeding again rewinds the sequence, so the final check gets the same first value only if
    // making noise drew nothing from Random.
    Random::InitState(5);
    auto make = [](uint32_t seed) {
        AudioSynth s(0.1f);
        Tone n;
        n.wave = Waveform::Noise;
        n.seed = seed;
        n.duration = 0.1f;
        s.Add(n);
        // The lambda's deduced return type drops any reference, so the caller gets its own copy of
        // the samples, which outlives the local synthesiser.
        return s.samples();
    };
    auto a = make(7), b = make(7), c = make(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Random::value(), expected);
}

TEST(AudioSynth, MixNormalizeAndWriteInto) {
    AudioSynth a(0.5f, 1000), b(0.5f, 1000);
    Tone square;
    square.wave = Waveform::Square;
    square.frequency = 10;
    square.volume = 0.25f;
    square.duration = 0.5f;
    square.envelope = {0, 0, 1, 0};
    b.Add(square);
    // The offset of 0.1 s is sample 100 at 1000 Hz, and the gain turns the square's 0.25 into 0.5.
    a.Mix(b, 0.1f, 2.0f);
    EXPECT_EQ(a.samples()[99], 0.0f);
    EXPECT_FLOAT_EQ(a.samples()[100], 0.5f);
    a.Normalize(0.8f);
    float peak = 0;
    for (float v : a.samples()) peak = std::max(peak, std::fabs(v));
    EXPECT_FLOAT_EQ(peak, 0.8f);

    // Into a stereo clip at twice the rate: every channel, nearest sample.
    auto clip = AudioClip::Create("music", 2000, 2, 2000);
    // Half a second into the 2000 Hz clip is frame 1000, so frame 999 must still be silent. Frame
    // 1200 lies 200 / 2000 = 0.1 s further on, which is sample 100 of the source.
    ASSERT_TRUE(a.WriteInto(*clip, 0.5f));
    std::vector<float> frame(4);
    clip->GetData(frame, 999);
    EXPECT_EQ(frame[0], 0.0f);
    clip->GetData(frame, 1200);  // 0.1 s into the buffer, where the square begins
    EXPECT_FLOAT_EQ(frame[0], 0.8f);
    EXPECT_FLOAT_EQ(frame[1], 0.8f);
    EXPECT_FALSE(a.WriteInto(*AudioClip::FromLength("n", 1)));
}
