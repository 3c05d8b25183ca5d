// A small synthesiser for the game's sound effects and music: tones (sine, square, triangle,
// saw, noise) with a pitch sweep, an attack-decay-sustain-release envelope and an optional
// low-pass filter, mixed into a mono buffer that becomes a clip.
//
//   AudioSynth boom(0.6f);                           // 0.6 s at 22050 Hz
//   Tone rumble = Tone::Of(Waveform::Noise, 0, 0.6f);
//   rumble.lowpass_hz = 900;
//   Tone thump = Tone::Of(Waveform::Sine, 90, 0.4f);
//   thump.frequency_end = 40;                        // a falling pitch
//   boom.Add(rumble).Add(thump).Normalize();
//   AudioClipPtr clip = boom.ToClip("bomb1");
//
// Noise comes from the tone's own seed, never from the game's random generator, so making a
// sound never changes the game.
#pragma once

#include "engine/AudioClip.h"

#include <cstdint>
#include <vector>

namespace td {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Gain over a tone's life. The release ends the tone at its duration; stages that do not fit
// overlap rather than push the tone longer.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level held after the decay, 0 to 1
    float release = 0.05f;
    float Gain(float t, float duration) const;
};

struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440;
    float frequency_end = 0;  // > 0: sweeps (exponentially) to this frequency over the tone
    float start = 0;          // seconds into the buffer
    float duration = 0.2f;
    float volume = 0.5f;
    float duty = 0.5f;        // square wave: fraction of the period spent high
    float lowpass_hz = 0;     // > 0: one-pole low-pass cut-off
    uint32_t seed = 1;        // noise
    Envelope envelope;

    static Tone Of(Waveform wave, float frequency, float duration, float volume = 0.5f) {
        Tone t;
        t.wave = wave;
        t.frequency = frequency;
        t.duration = duration;
        t.volume = volume;
        return t;
    }
};

class AudioSynth {
public:
    explicit AudioSynth(float seconds, int sampleRate = 22050);

    // Mixes a tone into the buffer; the part past the end is dropped.
    AudioSynth& Add(const Tone& tone);
    // Mixes another buffer (resampled by nearest sample if its rate differs) at `offset` s.
    AudioSynth& Mix(const AudioSynth& other, float offset = 0, float gain = 1);
    // Scales so the loudest sample has magnitude `peak`; a silent buffer stays silent.
    AudioSynth& Normalize(float peak = 0.9f);

    int sampleRate() const { return rate_; }
    float length() const { return static_cast<float>(samples_.size()) / rate_; }
    const std::vector<float>& samples() const { return samples_; }

    // A mono float clip of the buffer, clamped to [-1, 1].
    AudioClipPtr ToClip(std::string name) const;
    // Adds the buffer into every channel of a clip with samples, from `offset` seconds
    // (nearest-sample resampling to the clip's rate). False for a clip without samples.
    bool WriteInto(AudioClip& clip, float offset = 0) const;

private:
    int rate_;
    std::vector<float> samples_;
};

}  // namespace td
