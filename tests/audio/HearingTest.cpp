// What a player hears of the board: the gain the sound output would give each effect, from
// the ears the game scene puts where the camera looks, at every camera position the floor drag
// allows. Announcements are heard anywhere; board sounds across the whole field, nearer louder.
#include "scene/GameFixture.h"

#include "audio/GroundListener.h"
#include "audio/SoundManager.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "platform/AudioOutput.h"

#include <algorithm>
#include <vector>

namespace td {
namespace {

class HearingTest : public GameFixture {
protected:
    // The emitters the manager has made since `before`, oldest first.
    std::vector<AudioSource*> EmittersSince(size_t before) {
        std::vector<AudioSource*> out;
        const auto& children = SoundManager::Instance->die_parent->transform()->children();
        for (size_t i = before; i < children.size(); ++i) out.push_back(children[i]->gameObject()->GetComponent<AudioSource>());
        return out;
    }
    size_t Emitters() { return SoundManager::Instance->die_parent->transform()->children().size(); }
    AudioSource* LastEmitterOf(const AudioClipPtr& clip) {
        AudioSource* found = nullptr;
        for (AudioSource* s : EmittersSince(0))
            if (s->clip == clip) found = s;
        return found;
    }
    // Every camera position of the drag rectangle, its edges included, half a unit apart.
    std::vector<Vector2> CameraPositions() {
        const Rect r = state().camera_rect;
        std::vector<Vector2> out;
        for (float x = r.x; x <= r.x + r.width + 1e-3f; x += 0.5f)
            for (float z = r.y; z <= r.y + r.height + 1e-3f; z += 0.5f) out.emplace_back(x, z);
        return out;
    }
    // Moves the camera as a drag would and lets the ears follow it.
    void PutCamera(Vector2 at) {
        Transform* cam = Camera::main()->transform();
        cam->SetPosition(Vector3(at.x, cam->position().y, at.y));
        for (GroundListener* ears : world().FindObjectsOfType<GroundListener>()) ears->Follow();
    }
    // The gain the output would apply to the emitter's voice, listener volume included.
    float Heard(const AudioSource& s) {
        const Transform* ears = nullptr;
        for (AudioListener* l : world().FindObjectsOfType<AudioListener>())
            if (l->isActiveAndEnabled()) {
                ears = l->transform();
                break;
            }
        EXPECT_NE(ears, nullptr);
        const auto source = AudioOutput::SettingsFor(s, s.voices().front(), false);
        return AudioOutput::HeardGain(source, AudioOutput::ListenerFor(ears, 1));
    }
};

TEST_F(HearingTest, EveryCellOfTheFieldIsHeardFromEveryCameraPositionNearerLouder) {
    Boot(9);
    SoundManager& sound = *SoundManager::Instance;
    const float volume = sound.sound_effect_volume;
    const size_t before = Emitters();
    // A kill on every cell of the playing field (cells 2..16), at once.
    std::vector<Vector3> cells;
    for (int x = 2; x <= 16; ++x)
        for (int y = 2; y <= 16; ++y) cells.emplace_back(static_cast<float>(x - 4), 0.0f, static_cast<float>(y));
    for (const Vector3& at : cells) sound.PlaySound(SoundDef::CuteChrDie, at);
    const std::vector<AudioSource*> kills = EmittersSince(before);
    ASSERT_EQ(kills.size(), cells.size());

    for (const Vector2 cam : CameraPositions()) {
        PutCamera(cam);
        const Vector3 ears = world().FindObjectsOfType<GroundListener>().front()->transform()->position();
        float loudest = 0, quietest = 1, nearest_gain = 0, nearest = 1e9f;
        for (AudioSource* s : kills) {
            const float g = Heard(*s);
            ASSERT_GE(g, 0.5f * volume) << "camera " << cam.x << "," << cam.y << " cell at " << s->transform()->position().x
                                        << "," << s->transform()->position().z;
            loudest = std::max(loudest, g);
            quietest = std::min(quietest, g);
            const float d = glm::distance(s->transform()->position(), ears);
            if (d < nearest) nearest = d, nearest_gain = g;
        }
        EXPECT_FLOAT_EQ(nearest_gain, loudest) << "the nearest kill is the loudest, camera " << cam.x << "," << cam.y;
        EXPECT_LT(quietest, loudest) << "far kills are quieter, camera " << cam.x << "," << cam.y;
    }
}

TEST_F(HearingTest, TheDayChimeAndTheBossWarningAreHeardWhereverTheCameraIs) {
    Boot(1);
    SoundManager& sound = *SoundManager::Instance;
    // Each day's banner rings the chime; the evening before the boss day (5) the warning sounds.
    AdvanceTo(MTime(4, 1));
    bool chime = false, warning = false;
    for (int frame = 0; frame < 60 * 60 && !(chime && warning); ++frame) {
        Step();
        for (auto [clip, heard] : {std::pair{sound.clock, &chime}, std::pair{sound.boss_near, &warning}}) {
            AudioSource* s = *heard ? nullptr : LastEmitterOf(clip);
            if (!s) continue;
            *heard = true;
            for (const Vector2 cam : CameraPositions()) {
                PutCamera(cam);
                ASSERT_FLOAT_EQ(Heard(*s), sound.sound_effect_volume)
                    << (clip == sound.clock ? "chime" : "warning") << ", camera " << cam.x << "," << cam.y;
            }
        }
    }
    EXPECT_TRUE(chime) << "no day chime";
    EXPECT_TRUE(warning) << "no boss warning";
}

}  // namespace
}  // namespace td
