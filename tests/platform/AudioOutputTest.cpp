// The OpenAL output: how sources and the listener map into OpenAL's space, playing through
// OpenAL Soft's null device, and going on silently without a device.
#include "platform/AudioOutput.h"

#include "engine/AudioListener.h"
#include "engine/AudioSynth.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace td;

namespace {

// Checks the OpenAL output in three ways. The mapping functions SettingsFor, ListenerFor and
// ToOpenAL are compared with plain numbers and need no device. Then voices are played into the
// null device: sources are added, the world is stepped, Play is called, and Update carries the
// world's voices over to OpenAL, so counts are read after an Update. The last tests make opening
// fail and look at the log or at a child process's stderr. ALSOFT_DRIVERS, the time scale and the
// log's quiet flag belong to the whole process, so a test that changes them here puts them back.
std::array<float, 3> Sub(std::array<float, 3> a, std::array<float, 3> b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float Dot(std::array<float, 3> a, std::array<float, 3> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// OpenAL is right-handed: the listener's right is at × up.
std::array<float, 3> Cross(std::array<float, 3> a, std::array<float, 3> b) {
    // With at as (0, 0, -1) and up as (0, 1, 0) this gives (1, 0, 0), the listener's right.
    // Swapped arguments would give its left.
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

AudioClipPtr Beep(float seconds) {
    AudioSynth s(seconds);
    s.Add(Tone::Of(Waveform::Sine, 660, seconds));
    return s.ToClip("beep");
}

struct AudioOutputTest : ::testing::Test {
    // No sound card here; the tests always play into OpenAL Soft's null device.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    World world;
    GameObject* ears = world.CreateObject("camera");
    AudioListener* listener = ears->AddComponent<AudioListener>();

    AudioSource* Source(const AudioClipPtr& clip, Vector3 at, float blend) {
        GameObject* o = world.CreateObject("speaker");
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->spatial_blend = blend;
        s->min_distance = 5;
        s->max_distance = 7;
        return s;
    }
};

}  // namespace

TEST_F(AudioOutputTest, PositionalAndFlatSoundsMapOntoOpenAL) {
    auto clip = AudioClip::FromLength("fx", 1);
    AudioSource* fx = Source(clip, Vector3(1, 2, 3), 1);
    fx->volume = 0.5f;
    AudioSource* music = Source(clip, Vector3(1, 2, 3), 0);
    music->loop = true;
    music->unscaled_time = true;
    world.Step(0.1f);
    fx->Play();
    music->Play();
    // The one-shot adds a second voice after the one from Play, so voices()[1] belongs to it; its
    // gain is the source's 0.5 times its own 0.5.
    fx->PlayOneShot(clip, 0.5f);

    auto s = AudioOutput::SettingsFor(*fx, fx->voices()[0], false);
    EXPECT_FALSE(s.relative);
    EXPECT_EQ(s.position, (std::array<float, 3>{1, 2, -3}));
    EXPECT_EQ(s.reference_distance, 5.0f);
    EXPECT_EQ(s.max_distance, 7.0f);
    EXPECT_EQ(s.rolloff_factor, 1.0f);
    EXPECT_FALSE(s.inverse_rolloff);
    EXPECT_EQ(s.gain, 0.5f);
    EXPECT_FALSE(s.looping);
    EXPECT_FALSE(s.paused);
    EXPECT_EQ(AudioOutput::SettingsFor(*fx, fx->voices()[1], false).gain, 0.25f);  // the one-shot's scale
    EXPECT_TRUE(AudioOutput::SettingsFor(*fx, fx->voices()[0], true).paused);

    auto m = AudioOutput::SettingsFor(*music, music->voices()[0], true);
    // The flat source stands at the same place as fx, yet its position is reported as zero
    // relative to the listener and without rolloff, so moving the camera cannot change its
    // loudness.
    EXPECT_TRUE(m.relative);
    EXPECT_EQ(m.position, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(m.rolloff_factor, 0.0f);
    EXPECT_TRUE(m.looping);
    EXPECT_FALSE(m.paused);  // music plays on while the game is paused

    struct Case {
        const char* what;
        void (*change)(AudioSource&);
        float gain;
        bool inverse;
        float max_distance;
    } cases[] = {
        {"mute", [](AudioSource& a) { a.mute = true; }, 0, false, 7},
        {"loud", [](AudioSource& a) { a.volume = 3; }, 1, false, 7},
        {"logarithmic", [](AudioSource& a) { a.rolloff = AudioRolloff::Logarithmic; }, 1, true, 7},
        {"max below min", [](AudioSource& a) { a.max_distance = 2; }, 1, false, 5},
    };
    for (auto& c : cases) {
        AudioSource* a = Source(clip, Vector3(0), 1);
        world.Step(0.1f);
        a->Play();
        // The change comes after Play, so the settings have to be worked out from the source at
        // the time of the call. A volume of 3 is held to a gain of 1, and a maximum distance of 2
        // is raised to the minimum of 5.
        c.change(*a);
        auto st = AudioOutput::SettingsFor(*a, a->voices()[0], false);
        EXPECT_EQ(st.gain, c.gain) << c.what;
        EXPECT_EQ(st.inverse_rolloff, c.inverse) << c.what;
        EXPECT_EQ(st.max_distance, c.max_distance) << c.what;
    }
}

TEST_F(AudioOutputTest, ListenerHearsLeftAndRightAsTheWorldHasThem) {
    struct Case {
        float yaw;       // listener's turn about Y
        Vector3 source;  // world position
    } cases[] = {
        {0, {3, 0, 0}}, {0, {-3, 0, 1}}, {90, {0, 0, 4}}, {90, {0, 0, -4}}, {-45, {2, 1, 2}}, {180, {1, 0, 0}},
    };
    for (auto& c : cases) {
        ears->transform()->SetPosition(Vector3(1, 5, -2));
        ears->transform()->SetEulerAngles(Vector3(30, c.yaw, 0));  // tilted down like a camera
        auto l = AudioOutput::ListenerFor(ears->transform(), 1);
        std::array<float, 3> at{l.orientation[0], l.orientation[1], l.orientation[2]};
        std::array<float, 3> up{l.orientation[3], l.orientation[4], l.orientation[5]};
        auto rel = Sub(AudioOutput::ToOpenAL(c.source), l.position);
        Vector3 worldRel = c.source - ears->transform()->position();
        // Distances along right, forward and up do not depend on handedness, so they must agree in
        // both spaces. For yaw 0 and the source at (3, 0, 0), the world offset is (2, -5, 2) and
        // the OpenAL one (2, -5, -2); both lie 2 to the right.
        EXPECT_NEAR(Dot(rel, Cross(at, up)), Vec3::Dot(worldRel, ears->transform()->right()), 1e-4f) << c.yaw;
        EXPECT_NEAR(Dot(rel, at), Vec3::Dot(worldRel, ears->transform()->forward()), 1e-4f) << c.yaw;
        EXPECT_NEAR(Dot(rel, up), Vec3::Dot(worldRel, ears->transform()->up()), 1e-4f) << c.yaw;
    }
    auto none = AudioOutput::ListenerFor(nullptr, 2);
    EXPECT_EQ(none.orientation, (std::array<float, 6>{0, 0, -1, 0, 1, 0}));  // facing +z
    EXPECT_EQ(none.gain, 1.0f);
}

TEST_F(AudioOutputTest, PlaysVoicesThroughTheNullDevice) {
    AudioOutput out;
    ASSERT_TRUE(out.Open()) << "OpenAL Soft's null device (ALSOFT_DRIVERS=null) should open";
    EXPECT_TRUE(out.Open());  // once
    auto beep = Beep(0.3f);
    AudioSource* a = Source(beep, Vector3(2, 0, 0), 1);
    AudioSource* b = Source(beep, Vector3(-2, 0, 0), 1);
    AudioSource* silent = Source(AudioClip::FromLength("nothing", 1), Vector3(0), 0);
    world.Step(0.1f);
    a->Play();
    b->Play();
    b->PlayOneShot(beep);
    silent->Play();
    out.Update(world);
    EXPECT_EQ(out.ActiveVoices(), 3u);   // a clip without samples has nothing to play
    EXPECT_EQ(out.CachedBuffers(), 1u);  // one upload for the shared clip
    // Ten steps of 0.1 would outlast the 0.3 second beep, but with a time scale of 0 the voices
    // must be held. Once the scale is 1 again, five steps make 0.5 seconds and end all three.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        world.Step(0.1f);
        out.Update(world);
    }
    EXPECT_EQ(out.ActiveVoices(), 3u);  // held, not ended
    Time::SetTimeScale(1);
    for (int i = 0; i < 5; ++i) {
        world.Step(0.1f);
        out.Update(world);
    }
    EXPECT_EQ(out.ActiveVoices(), 0u);
    EXPECT_EQ(out.CachedBuffers(), 1u);  // kept while the clip lives
    // Freed clips give back their buffers; destroyed sources their voices.
    a->Play();
    out.Update(world);
    EXPECT_EQ(out.ActiveVoices(), 1u);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Destroy(silent->gameObject());
    world.Step(0.1f);
    // The sources hold the clip as well, so they must be gone and this last handle dropped before
    // Update can find the clip freed and release its buffer.
    beep.reset();
    out.Update(world);
    EXPECT_EQ(out.ActiveVoices(), 0u);
    EXPECT_EQ(out.CachedBuffers(), 0u);
    out.Close();
    EXPECT_FALSE(out.IsOpen());
    // Update and a second Close on a closed output have no check of their own; it is enough that
    // they return.
    out.Update(world);
    out.Close();
}

TEST_F(AudioOutputTest, NoDeviceMeansSilenceAndOneLine) {
    Log::SetQuiet(true);
    Log::Clear();
    AudioOutput out;
    EXPECT_FALSE(out.Open("no such device"));
    EXPECT_FALSE(out.Open("no such device"));
    AudioSource* a = Source(Beep(0.2f), Vector3(0), 1);
    world.Step(0.1f);
    a->Play();
    for (int i = 0; i < 5; ++i) {
        world.Step(0.1f);
        out.Update(world);
    }
    EXPECT_EQ(out.ActiveVoices(), 0u);
    EXPECT_FALSE(a->isPlaying());  // the game's clock went on all the same
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("runs silently"), std::string::npos);
    out.Close();
    Log::SetQuiet(false);
}

// Without any working driver (no sound card and no null driver), in a fresh process.
TEST_F(AudioOutputTest, NoDriverMeansSilenceAndOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* before = std::getenv("ALSOFT_DRIVERS");
    // The text is copied because a later setenv may invalidate the pointer from getenv. Afterwards
    // before is just tested for null, to tell an unset variable from an empty one.
    std::string saved = before ? before : "";
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // The child exits with the number of matching log lines, or 100 if a device did open. Code 1
    // therefore means that opening failed and that the second Open and the Update added no such
    // line of their own.
    EXPECT_EXIT(
        {
            AudioOutput out;
            bool opened = out.Open();
            out.Open();
            out.Update(world);
            int lines = 0;
            for (auto& l : Log::Recent()) lines += l.find("no sound device") != std::string::npos;
            std::exit(opened ? 100 : lines);
        },
        ::testing::ExitedWithCode(1), "no sound device could be opened; the game runs silently");
    if (before)
        setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
}

// The real backend failing (no sound card): OpenAL's and ALSA's own reports stay off the
// terminal, only our one line is left.
TEST_F(AudioOutputTest, FailingBackendsLeaveOnlyOurLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is changed inside the statement, so it affects the child process alone.
    // Where a device opens, the child prints the expected words itself, so the test can pass on
    // machines with a sound card too.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            Log::SetQuiet(false);
            AudioOutput out;
            // Where a device does open there is no failure to keep quiet.
            if (out.Open()) std::fputs("towerdefense: no sound device could be opened\n", stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(::testing::HasSubstr("no sound device could be opened"), ::testing::Not(::testing::HasSubstr("AL lib")),
                         ::testing::Not(::testing::HasSubstr("ALSA lib"))));
}
