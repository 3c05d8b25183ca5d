// A mono sample buffer with the few shaping tools the game's sounds are made from: the
// engine's tones (AudioSynth), filtered noise, plucked strings, bell partials, resonant
// filters with a moving cut-off, envelopes and a small room reverb.
//
//   SoundBuffer pop(0.3f);
//   pop.AddTone({.wave = Waveform::Sine, .frequency = 600, .frequency_end = 1400, .duration = 0.08f});
//   pop.AddNoise(0.0f, 0.02f, 0.4f, 7).Fade(0.002f, 0.02f).Normalize(0.85f);
//   AudioClipPtr clip = pop.ToClip("pop");
//
// Everything is deterministic: noise takes an explicit seed, never the game's generator.
#pragma once

#include "engine/AudioClip.h"
#include "engine/AudioSynth.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace td {

enum class FilterKind { LowPass, HighPass, BandPass };

class SoundBuffer {
public:
    explicit SoundBuffer(float seconds, int sampleRate = 22050);

    int rate() const { return rate_; }
    float length() const { return static_cast<float>(data_.size()) / static_cast<float>(rate_); }
    std::vector<float>& data() { return data_; }
    const std::vector<float>& data() const { return data_; }

    // One of the engine's tones, mixed in.
    SoundBuffer& AddTone(const Tone& tone);
    // White noise from `start` for `duration` seconds at `volume`, with a 2 ms attack and an
    // exponential decay to -60 dB at its end.
    SoundBuffer& AddNoise(float start, float duration, float volume, uint32_t seed);
    // A plucked string (Karplus-Strong) of `frequency` Hz; `decay` seconds to fade out;
    // `brightness` 0..1 is how much of the pick's edge is kept.
    SoundBuffer& AddPluck(float start, float frequency, float decay, float volume, float brightness = 0.5f);
    // A struck bell or glass: inharmonic partials that die away, higher ones faster.
    SoundBuffer& AddBell(float start, float frequency, float decay, float volume);
    // Mixes another buffer (same rate) at `start` seconds. With `wrap`, what runs past the end
    // comes round to the beginning (for loops).
    SoundBuffer& Mix(const SoundBuffer& other, float start, float gain = 1, bool wrap = false);
    // Resonant filter whose cut-off (Hz) may change over time: `cutoff(t)` with t in seconds.
    SoundBuffer& Filter(FilterKind kind, const std::function<float(float)>& cutoff, float q = 0.707f);
    SoundBuffer& Filter(FilterKind kind, float cutoff, float q = 0.707f);
    // Multiplies every sample by `gain(t)`.
    SoundBuffer& Shape(const std::function<float(float)>& gain);
    // Soft saturation (tanh) with `drive`, for grit and weight.
    SoundBuffer& Saturate(float drive);
    // A few feedback combs and all-passes: a small warm room. `mix` 0..1 of wet signal.
    SoundBuffer& Reverb(float mix, float roomSeconds = 0.05f, float feedback = 0.7f);
    // Linear fade in and out at the ends, so the clip starts and stops at silence.
    SoundBuffer& Fade(float inSeconds, float outSeconds);
    SoundBuffer& Normalize(float peak = 0.9f);
    float Peak() const;

    AudioClipPtr ToClip(std::string name) const;

private:
    size_t Index(float seconds) const;

    int rate_;
    std::vector<float> data_;
};

}  // namespace td
