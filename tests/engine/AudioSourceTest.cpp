// Sound sources on game time: when a sound ends, pausing, looping, one-shots and the
// short-lived positional emitter the game makes for every effect.
#include "engine/AudioSource.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

// The game's effect emitter: a child object with a source that a routine of its owner
// removes after the clip's length of game time.
class Emitters : public Component {
    COMPONENT(Emitters)
public:
    Ref<GameObject> Play(const AudioClipPtr& clip, Vector3 at) {
        GameObject* e = gameObject()->world()->CreateObject("emitter", transform());
        e->transform()->SetPosition(at);
        auto* src = e->AddComponent<AudioSource>();
        src->clip = clip;
        src->spatial_blend = 1;
        src->min_distance = 5;
        src->max_distance = 7;
        StartCoroutine(RemoveAfter(Ref<GameObject>(e), clip->length()));
        src->Play();
        return e;
    }

private:
    static Routine RemoveAfter(Ref<GameObject> e, float seconds) {
        co_await WaitForSeconds(seconds);
        if (e) Destroy(e.get());
    }
};

// Plays a source from its own Update, once, and notes when a routine started at the same
// moment finds the clip's length of game time gone by.
class Trigger : public Component {
    COMPONENT(Trigger)
public:
    Ref<AudioSource> source;
    int64_t played_in = -1, length_passed_in = -1;
    void Update() override {
        if (played_in >= 0 || !source) return;
        played_in = Time::frameCount();
        source->Play();
        StartCoroutine(Wait(source->clip->length()));
    }

private:
    Routine Wait(float seconds) {
        co_await WaitForSeconds(seconds);
        length_passed_in = Time::frameCount();
    }
};

struct AudioSourceTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("speaker");
    AudioSource* src = obj->AddComponent<AudioSource>();

    // Frames until the source stops (at most `limit`); returns how many.
    int FramesUntilSilent(float dt, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(dt);
            if (!src->isPlaying()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(AudioSourceTest, SoundEndsInTheFrameThatPassesItsLength) {
    struct Case {
        float length, dt, pitch;
        int frames;
    } cases[] = {
        {0.5f, 0.1f, 1, 5},  {0.5f, 0.3f, 1, 2}, {1.0f, 1.0f / 60, 1, 60}, {0.01f, 1.0f / 60, 1, 1},
        {1.0f, 0.1f, 2, 5},  {0.0f, 0.1f, 1, 1},
    };
    world.Step(0.1f);  // Start
    for (auto& c : cases) {
        src->clip = AudioClip::FromLength("fx", c.length);
        src->pitch = c.pitch;
        src->Play();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_EQ(FramesUntilSilent(c.dt), c.frames) << c.length << " s in frames of " << c.dt;
    }
}

TEST_F(AudioSourceTest, PausedGameHoldsSoundsButNotUnscaledOnes) {
    world.Step(0.1f);
    src->clip = AudioClip::FromLength("fx", 0.5f);
    src->Play();
    world.Step(0.2f);
    Time::SetTimeScale(0);
    for (int i = 0; i < 100; ++i) world.Step(0.1f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.2f);
    // Music plays on real time.
    src->unscaled_time = true;
    EXPECT_EQ(FramesUntilSilent(0.1f), 3);
    src->unscaled_time = false;
    src->Play();
    world.Step(0.1f);
    Time::SetTimeScale(1);
    EXPECT_EQ(FramesUntilSilent(0.1f), 5);
}

TEST_F(AudioSourceTest, LoopWrapsAndPlaysUntilStopped) {
    world.Step(0.1f);
    src->clip = AudioClip::FromLength("music", 1.0f);
    src->loop = true;
    src->Play();
    for (int i = 0; i < 25; ++i) world.Step(0.1f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
    src->SetTime(0.75f);
    EXPECT_FLOAT_EQ(src->time(), 0.75f);
    src->loop = false;  // ends at the end of this pass
    EXPECT_EQ(FramesUntilSilent(0.125f), 2);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsAll) {
    world.Step(0.1f);
    src->clip = AudioClip::FromLength("music", 10);
    src->loop = true;
    src->Play();
    auto shot = AudioClip::FromLength("shot", 0.25f);
    src->PlayOneShot(shot, 0.5f);
    src->PlayOneShot(shot);
    ASSERT_EQ(src->voices().size(), 3u);
    EXPECT_FLOAT_EQ(src->voices()[1].volume_scale, 0.5f);
    for (int i = 0; i < 2; ++i) world.Step(0.125f);
    EXPECT_EQ(src->voices().size(), 1u);  // the shots have ended, the clip plays on
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
    src->PlayOneShot(shot);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    // A restart is a new voice.
    src->Play();
    uint64_t first = src->voices()[0].id;
    src->Play();
    EXPECT_NE(src->voices()[0].id, first);
    EXPECT_EQ(src->voices().size(), 1u);
}

TEST_F(AudioSourceTest, OnlyActiveSourcesPlay) {
    src->clip = AudioClip::FromLength("fx", 1);
    src->SetEnabled(false);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);  // play_on_awake
    EXPECT_TRUE(src->isPlaying());
    obj->SetActive(false);  // deactivation stops it
    EXPECT_FALSE(src->isPlaying());
    src->play_on_awake = false;
    obj->SetActive(true);
    EXPECT_FALSE(src->isPlaying());

    // A template never plays; its copies start on their own when they should.
    GameObject* tpl = world.CreateTemplate("horn");
    auto* t = tpl->AddComponent<AudioSource>();
    t->clip = AudioClip::FromLength("horn", 1);
    t->Play();
    EXPECT_FALSE(t->isPlaying());
    GameObject* copy = world.Instantiate(tpl);
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
    t->play_on_awake = false;
    EXPECT_FALSE(world.Instantiate(tpl)->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, EffectEmittersLiveExactlyTheirClipsLength) {
    auto* owner = world.CreateObject("sound")->AddComponent<Emitters>();
    world.Step(0.1f);
    auto clip = AudioClip::FromLength("bomb", 0.45f);
    std::vector<Ref<GameObject>> emitters;
    for (int i = 0; i < 20; ++i) emitters.push_back(owner->Play(clip, Vector3(i, 0, 0)));
    // Each is heard until the frame its routine removes it; none outlives its clip.
    for (int frame = 1; frame <= 4; ++frame) {
        world.Step(0.1f);
        for (auto& e : emitters) {
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->GetComponent<AudioSource>()->isPlaying()) << "frame " << frame;
        }
    }
    // Paused before the end: the sounds and their removal both wait for game time.
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Step(0.1f);
    for (auto& e : emitters) EXPECT_TRUE(e && e->GetComponent<AudioSource>()->isPlaying());
    Time::SetTimeScale(1);
    world.Step(0.1f);
    for (auto& e : emitters) EXPECT_FALSE(e);
    EXPECT_EQ(owner->transform()->childCount(), 0);
}

TEST_F(AudioSourceTest, SoundPlayedMidFrameEndsWithItsTimerWhateverUpdatesFirst) {
    for (bool triggerFirst : {true, false}) {
        World w;
        GameObject* a = w.CreateObject("a");
        GameObject* b = w.CreateObject("b");
        auto* trigger = (triggerFirst ? a : b)->AddComponent<Trigger>();
        auto* source = (triggerFirst ? b : a)->AddComponent<AudioSource>();
        source->clip = AudioClip::FromLength("fx", 0.5f);
        trigger->source = source;
        int64_t silent_in = -1;
        for (int i = 0; i < 20 && silent_in < 0; ++i) {
            w.Step(0.1f);
            if (trigger->played_in >= 0 && !source->isPlaying()) silent_in = Time::frameCount();
        }
        EXPECT_EQ(silent_in, trigger->played_in + 5) << (triggerFirst ? "trigger first" : "source first");
        EXPECT_EQ(silent_in, trigger->length_passed_in) << (triggerFirst ? "trigger first" : "source first");
    }
}
