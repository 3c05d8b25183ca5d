// Sound output through OpenAL Soft: plays the scene's AudioSources as they play in the game.
//
//   AudioOutput audio;
//   audio.Open();             // once at start-up; false: no device, the game goes on silently
//   ...
//   world.Step(dt, render);
//   audio.Update(world);      // once per frame, after the step
//   ...
//   audio.Close();            // at exit (the destructor closes too)
//
// Each frame every voice of every active AudioSource is mapped to an OpenAL source: clips are
// uploaded to buffers once and cached; positional voices (spatial blend 1) are placed in the
// world with reference distance = min_distance, max distance = max_distance and a clamped
// linear (or inverse, for Logarithmic) roll-off; 2D voices sit on the listener. The listener
// follows the first active AudioListener. Voices on game time hold while the time scale is 0.
// Without a device every call is a no-op.
//
// The world is left-handed and OpenAL right-handed: positions and directions enter OpenAL with
// z negated, which keeps right on the right and turns the world's forward (+z) into OpenAL's
// (-z).
#pragma once

#include "engine/AudioSource.h"
#include "engine/Math.h"

#include <array>
#include <memory>
#include <string>

namespace td {

class Transform;
class World;

class AudioOutput {
public:
    // What one voice becomes in OpenAL (pure data, so the mapping is testable without sound).
    struct SourceSettings {
        float gain = 1;
        float pitch = 1;
        bool looping = false;
        bool relative = false;  // placed at the listener: a 2D sound
        std::array<float, 3> position{0, 0, 0};
        float reference_distance = 1;
        float max_distance = 1;
        float rolloff_factor = 1;  // 0 for 2D sounds: no fading with distance
        bool inverse_rolloff = false;  // AL_INVERSE_DISTANCE_CLAMPED, else AL_LINEAR_DISTANCE_CLAMPED
        bool paused = false;
        bool operator==(const SourceSettings&) const = default;
    };
    struct ListenerSettings {
        std::array<float, 3> position{0, 0, 0};
        std::array<float, 6> orientation{0, 0, -1, 0, 1, 0};  // "at" then "up"
        float gain = 1;
    };

    // A world point or direction in OpenAL's right-handed space.
    static std::array<float, 3> ToOpenAL(Vector3 v) { return {v.x, v.y, -v.z}; }
    static SourceSettings SettingsFor(const AudioSource& source, const AudioVoice& voice, bool gamePaused);
    // From the listener's transform (null: at the origin facing +z) and the listener volume.
    static ListenerSettings ListenerFor(const Transform* listener, float volume);
    // The gain OpenAL gives such a source heard by such a listener: the source's and the
    // listener's gain times the clamped distance model (a 2D source is never faded).
    static float HeardGain(const SourceSettings& source, const ListenerSettings& listener);

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device, or the named one. Opening again while open is a no-op. On
    // failure logs one line (once per output) and returns false; the game stays silent.
    bool Open(const std::string& device = "");
    bool IsOpen() const;
    // Brings the OpenAL sources and listener in line with the world's audio.
    void Update(World& world);
    // Releases every source, buffer, the context and the device.
    void Close();

    // OpenAL sources currently playing or paused for voices.
    size_t ActiveVoices() const;
    // Clips uploaded and kept.
    size_t CachedBuffers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace td
