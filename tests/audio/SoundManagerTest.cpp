// The game's sound manager, built as the scenes build it: silent ids, emitters that live as
// long as their clip in game time, effect volumes fixed at the start of an effect, music that
// plays on through a pause, and ears on the ground where the camera looks.
#include "audio/GroundListener.h"
#include "audio/SoundManager.h"
#include "core/GameState.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "scene/AudioRig.h"
#include "audio/MusicTrack.h"
#include "audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace td {
namespace {

// Builds a World with the game's sound manager and steps it by hand at 60 frames a second, so
// sound lifetimes can be compared with clip lengths to within a frame or two. Each effect that
// sounds adds a child under the manager's die_parent, and the tests watch those children through
// Emitters and LastEmitter. The music is read from the manager's own source, and the last tests
// check the ears that are kept on the ground point of the camera's view.
constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Prefs::OpenInMemory();
        // Stored preferences outlast a single test, so each one starts with them emptied.
        Prefs::DeleteAll();
        world_ = std::make_unique<World>();
        sound_ = AudioRig::EnsureSoundManager(*world_);
        Step();  // the manager's first frame
    }
    void TearDown() override {
        // The world goes first, while the log is still quiet, so its teardown prints nothing.
        world_.reset();
        Log::SetQuiet(false);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    // Rounds to the nearest frame: 1 s gives 60 frames, where a plain cast could cut 59.99 down to
    // 59.
    void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / kFrame))); }
    size_t Emitters() const { return sound_->die_parent->transform()->children().size(); }
    // New emitters are appended, so the last child is the newest. At least one must exist, since
    // back() on an empty list is undefined.
    AudioSource* LastEmitter() const {
        return sound_->die_parent->transform()->children().back()->gameObject()->GetComponent<AudioSource>();
    }

    std::unique_ptr<World> world_;
    // Owned by world_. A test that replaces the world must fetch the manager again before using
    // it.
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, IdsWithoutAClipMakeNoSoundAndLeaveNoEmitter) {
    for (int id : {0, 1, 7, 15, 31, 32}) {
        sound_->PlaySound(static_cast<SoundDef>(id), Vector3(1, 0, 1));
        // A frame passes before the count, so an emitter made late would show up too.
        Step();
        EXPECT_EQ(Emitters(), 0u) << "sound " << id;
    }
    // The counterpart: ids in the clip range do have clips, so the silence above comes from the
    // ids and not from a manager that plays nothing.
    for (int id = SoundBank::kFirstClip; id <= SoundBank::kLastClip; ++id)
        EXPECT_NE(sound_->ClipOf(static_cast<SoundDef>(id)), nullptr) << "sound " << id << " has no clip";
}

TEST_F(SoundManagerTest, EachEmitterLivesAsLongAsItsOwnClip) {
    // Twenty effects in one frame, of clips of different lengths.
    std::vector<std::pair<Ref<GameObject>, float>> made;
    for (int i = 0; i < 20; ++i) {
        // Indexes 0 to 14 take fifteen ids in turn and 15 to 19 repeat the first five, so some
        // clips have two emitters at once.
        const SoundDef def = static_cast<SoundDef>(SoundBank::kFirstClip + i % 15);
        sound_->PlaySound(def, Vector3(static_cast<float>(i), 0, 2));
        AudioSource* src = LastEmitter();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_EQ(src->spatial_blend, SoundManager::IsAnnouncement(def) ? 0 : 1) << "announcements are heard flat";
        EXPECT_EQ(src->min_distance, 5);
        EXPECT_EQ(src->max_distance, 7);
        EXPECT_EQ(src->transform()->position(), Vector3(static_cast<float>(i), 0, 2));
        // Held as a Ref because the object is destroyed during the loop below, and the reference
        // can still be asked whether it is valid.
        made.emplace_back(src->gameObject(), sound_->ClipOf(def)->length());
    }
    EXPECT_EQ(Emitters(), 20u);
    float t = 0;
    // The 3 s limit ends the loop even if an emitter is never removed; the count after it then
    // fails.
    while (Emitters() > 0 && t < 3) {
        Step();
        t += kFrame;
        for (auto& [emitter, length] : made) {
            // The small margin absorbs the rounding of adding up kFrame.
            if (t < length - 1e-4f) {
                EXPECT_TRUE(emitter.Valid()) << "gone early at " << t << " of " << length;
            }
            // Removal may come up to two frames late. A clip of 0.5 s must still be there before
            // 0.4999 s and be gone after about 0.533 s; in between nothing is checked.
            if (t > length + 2 * kFrame) {
                EXPECT_FALSE(emitter) << "still there at " << t << " of " << length;
            }
        }
    }
    EXPECT_EQ(Emitters(), 0u);
}

TEST_F(SoundManagerTest, WhilePausedFinishedEmittersWaitForTheGameToResume) {
    sound_->PlaySound(SoundDef::Gatling, Vector3(0));
    const float length = sound_->gatling->length();
    world_->time.scale = 0;
    // Long enough for the sound itself to finish, but with the time scale at 0 no game time
    // passes, and removal waits for game time.
    StepSeconds(length + 1);
    EXPECT_EQ(Emitters(), 1u);
    world_->time.scale = 1;
    // The pause used up none of the emitter's lifetime, so it gets the full length again plus six
    // frames.
    StepSeconds(length + 0.1f);
    EXPECT_EQ(Emitters(), 0u);
}

TEST_F(SoundManagerTest, AnEffectKeepsTheVolumeItStartedWith) {
    sound_->ChangeVolume(0.3f, 0.5f);
    sound_->PlaySound(SoundDef::Bomb2, Vector3(0));
    // The raw pointer is read after a single frame, well within the clip's length, while the
    // emitter still exists.
    AudioSource* first = LastEmitter();
    sound_->ChangeVolume(0.3f, 0);
    Step();
    EXPECT_EQ(first->volume, 0.5f);
    // At volume 0 an effect still gets its emitter; it is only silent.
    sound_->PlaySound(SoundDef::Bomb2, Vector3(0));
    EXPECT_EQ(LastEmitter()->volume, 0);
}

TEST_F(SoundManagerTest, StartsAtTheRecordsVolumesAndTheMusicPlaysOnThroughAPause) {
    // Replaces the world from SetUp, whose manager started without these records. GameState has to
    // be there before the new manager is made and takes its first frame.
    world_ = std::make_unique<World>();
    GameState* gs = world_->CreateObject("GameState")->AddComponent<GameState>();
    gs->saveJson.sound_bg_volume = 0.7f;
    gs->saveJson.sound_effect_volume = 0.2f;
    sound_ = AudioRig::EnsureSoundManager(*world_);
    Step();
    EXPECT_EQ(sound_->sound_bg_volume, 0.7f);
    EXPECT_EQ(sound_->sound_effect_volume, 0.2f);
    AudioSource* music = sound_->audio_bgm.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume, 0.7f);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->clip->length(), MusicTrack::LoopSeconds(), 0.05f);
    sound_->ChangeVolume(0.8f, 0.5f);
    EXPECT_EQ(music->volume, 0.8f) << "at once";

    world_->time.scale = 0;
    const float before = music->time();
    StepSeconds(1);
    // Sixty frames at scale 0 still move the music on by a second, so it runs on real frame time
    // and not on game time.
    EXPECT_NEAR(music->time() - before, 1, 0.05f);
    world_->time.scale = 1;
}

TEST_F(SoundManagerTest, TheManagerIsMadeOnceAndOutlivesScenes) {
    // The scene asks for a manager as well, and must be given the existing one, which has to
    // survive the load.
    world_->RegisterScene("a", [](World& w) { AudioRig::EnsureSoundManager(w); });
    world_->LoadSceneNow("a");
    Step();
    EXPECT_EQ(SoundManager::Instance.get(), sound_);
    EXPECT_EQ(world_->FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, GroundPointOfAView) {
    struct Case {
        Vector3 from, forward, expected;
    } const cases[] = {{Vector3(5, 17.5f, -3), Vector3(0, -17.5f, 10.6f), Vector3(5, 0, 7.6f)},
                       {Vector3(2, 10, 2), Vector3(0, -1, 0), Vector3(2, 0, 2)},
                       {Vector3(1, 3, 0), Vector3(0, 0, 1), Vector3(1, 3, 0)},    // level: stays
                       {Vector3(1, 3, 0), Vector3(0, 1, 1), Vector3(1, 3, 0)}};   // looking up: stays
    for (const Case& c : cases) {
        const Vector3 p = GroundListener::GroundPoint(c.from, glm::normalize(c.forward), 0);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

TEST_F(SoundManagerTest, TheEarsFollowTheGroundPointOfTheCamera) {
    GameObject* cam = world_->CreateObject("Main Camera");
    cam->transform()->SetPosition(Vector3(5, 17.5f, -3));
    cam->transform()->LookAt(Vector3(5, 0, 7.6f));
    GroundListener* ears = AudioRig::ListenOnGround(*world_, cam);
    ASSERT_NE(ears->GetComponent<AudioListener>(), nullptr);
    Step();
    Vector3 at = ears->transform()->position();
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(glm::distance(at, Vector3(5, 0, 7.6f)), 0, 1e-2f);
    // The camera is about 20.5 units from the point it looks at, far past the emitters'
    // max_distance of 7.
    EXPECT_GT(glm::distance(cam->transform()->position(), Vector3(5, 0, 7.6f)), 7) << "the camera would hear nothing";

    // Only the position changes, by 3 in x and 4 in z. The ground point shifts by the same amount,
    // from (5, 7.6) to (8, 11.6), and a step alone must bring the ears there.
    cam->transform()->SetPosition(Vector3(8, 17.5f, 1));
    Step();
    at = ears->transform()->position();
    EXPECT_NEAR(at.x, 8, 1e-2f);
    EXPECT_NEAR(at.z, 11.6f, 1e-2f);
    EXPECT_NEAR(ears->transform()->forward().y, 0, 1e-4f) << "faces the heading, level";
}

}  // namespace
}  // namespace td
