// A sound emitter on a scene object: a clip, volume, pitch, looping, how positional it is,
// and its playback position.
//
//   auto* src = obj->AddComponent<AudioSource>();
//   src->clip = clips.bomb1;
//   src->volume = 0.5f;
//   src->spatial_blend = 1;     // fully positional
//   src->min_distance = 5;      // full volume up to here
//   src->max_distance = 7;      // silent from here (linear roll-off)
//   src->Play();
//
// Playback runs on game time: a time scale of 0 holds every sound where it is, so a headless
// run knows exactly when a clip has ended (isPlaying turns false in the Update that passes
// its length). Music sets `unscaled_time` to keep playing while the game is paused.
// Nothing here touches a sound device; the platform's audio output plays the voices.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Pool.h"

#include <cstdint>
#include <vector>

namespace td {

// How a positional sound fades between min_distance and max_distance.
enum class AudioRolloff {
    Linear,       // full volume up to min_distance, falling in a straight line to 0 at max_distance
    Logarithmic,  // min_distance / distance, held from max_distance on
};

// One playing sound of a source: the main clip or a one-shot laid over it.
struct AudioVoice {
    uint64_t id = 0;  // unique for the run; a restart gets a new id
    AudioClipPtr clip;
    double time = 0;  // seconds into the clip
    float volume_scale = 1;
    bool loop = false;
    bool one_shot = false;
    int64_t start_frame = 0;  // a voice starts at 0 in the frame it is played, whatever runs after
};

class AudioSource : public Component {
    COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume = 1;         // 0 to 1
    float pitch = 1;          // playback rate; 0 holds the sound
    bool loop = false;
    bool mute = false;        // plays on, unheard
    float spatial_blend = 0;  // 0: heard as is (2D), 1: placed in the world (3D)
    float min_distance = 1;
    float max_distance = 500;
    AudioRolloff rolloff = AudioRolloff::Linear;
    bool play_on_awake = true;  // Play when the source becomes active
    bool unscaled_time = false; // runs on real time: keeps going while the game is paused

    // Starts `clip` from the beginning (restarting it if it plays). Does nothing without a
    // clip or on a source that is not active (a template, a disabled source).
    void Play();
    // Plays `c` once over whatever else plays, with volume × volumeScale; `clip` and `time`
    // are not touched. Stop ends it too.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
    void Stop();
    // The main clip or a one-shot is playing.
    bool isPlaying() const { return !voices_.list.empty(); }
    // Position in the main clip in seconds; 0 when it is not playing.
    float time() const;
    // Moves the main clip's position (clamped into the clip).
    void SetTime(float seconds);

    const PoolVector<AudioVoice>& voices() const { return voices_.list; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    AudioVoice* MainVoice();
    const AudioVoice* MainVoice() const;

    // A copy of a source starts silent: a voice belongs to the source that played it.
    struct Voices {
        PoolVector<AudioVoice> list;  // one-off emitters come and go with every shot
        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) { return *this; }
    };
    Voices voices_;
};

}  // namespace td
