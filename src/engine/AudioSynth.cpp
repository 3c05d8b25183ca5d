/*
 * Renders tones into one mono float buffer and turns it into a clip, or adds it to an existing
 * one. Each tone runs sample by sample through oscillator, low-pass filter and envelope, then is
 * summed onto what the buffer already holds. Sums may pass 1 while mixing; scaling to a peak or
 * the clamp on export brings them back, so scaling belongs after the last tone. The buffer's
 * length is fixed at construction, and whatever reaches past it is cut.
 */
#include "engine/AudioSynth.h"

#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// xorshift32: a tiny generator of its own, so noise is the same on every run.
float NextNoise(uint32_t& state) {
    // A zero state would stay zero for good, so callers must pass a nonzero one.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// One period of the wave at phase p in [0, 1).
float Wave(Waveform w, float p, float duty) {
    switch (w) {
        case Waveform::Sine: return std::sin(2.0f * Mathf::PI * p);
        case Waveform::Square: return p < duty ? 1.0f : -1.0f;
        // Rises from -1 at p = 0 to 1 at 0.5, then falls: 0.75 gives 0.
        case Waveform::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Waveform::Saw: return 2.0f * p - 1.0f;
        case Waveform::Noise: return 0;
    }
    return 0;
}

size_t SampleIndex(float seconds, int rate) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

}  // namespace

float Envelope::Gain(float t, float duration) const {
    if (t < 0 || t > duration) return 0;
    float g = 1;
    if (attack > 0 && t < attack) g = t / attack;
    float after = t - attack;
    // With the default stages, t = 0.03 is halfway through the decay: 1 - 0.3 * 0.5 = 0.85.
    if (after > 0) g *= after < decay && decay > 0 ? 1.0f + (sustain - 1.0f) * (after / decay) : sustain;
    float left = duration - t;
    if (release > 0 && left < release) g *= left / release;
    return g;
}

AudioSynth::AudioSynth(float seconds, int sampleRate)
    : rate_(std::max(sampleRate, 1)), samples_(SampleIndex(std::max(seconds, 0.0f), rate_), 0.0f) {}

AudioSynth& AudioSynth::Add(const Tone& tone) {
    size_t begin = SampleIndex(tone.start, rate_);
    size_t count = SampleIndex(tone.duration, rate_);
    if (begin >= samples_.size() || count == 0) return *this;
    size_t end = std::min(samples_.size(), begin + count);
    float f0 = std::max(tone.frequency, 0.0f);
    // Logarithm of the frequency ratio, so equal times give equal ratios: 90 to 40 Hz passes 60 Hz
    // halfway. Both ends must be positive for the logarithm.
    float sweep = tone.frequency_end > 0 && f0 > 0 ? std::log(tone.frequency_end / f0) : 0.0f;
    float alpha = tone.lowpass_hz > 0 ? 1.0f - std::exp(-2.0f * Mathf::PI * tone.lowpass_hz / rate_) : 1.0f;
    uint32_t noise = tone.seed ? tone.seed : 1;
    double phase = 0;
    float filtered = 0;
    for (size_t i = begin; i < end; ++i) {
        float t = static_cast<float>(i - begin) / rate_;
        float f = sweep != 0 ? f0 * std::exp(sweep * t / tone.duration) : f0;
        float raw = tone.wave == Waveform::Noise ? NextNoise(noise) : Wave(tone.wave, static_cast<float>(phase), tone.duty);
        // Summing the phase step by step keeps the wave continuous while the frequency changes;
        // wrapping keeps it in the range Wave expects.
        phase += static_cast<double>(f) / rate_;
        phase -= std::floor(phase);
        filtered += alpha * (raw - filtered);
        samples_[i] += filtered * tone.volume * tone.envelope.Gain(t, tone.duration);
    }
    return *this;
}

AudioSynth& AudioSynth::Mix(const AudioSynth& other, float offset, float gain) {
    size_t begin = SampleIndex(offset, rate_);
    double step = static_cast<double>(other.rate_) / rate_;
    for (size_t i = begin; i < samples_.size(); ++i) {
        // An 11025 Hz source in a 22050 Hz buffer gives a step of 0.5, so each source sample is
        // used twice.
        size_t src = static_cast<size_t>(static_cast<double>(i - begin) * step);
        if (src >= other.samples_.size()) break;
        samples_[i] += other.samples_[src] * gain;
    }
    return *this;
}

AudioSynth& AudioSynth::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : samples_) s *= peak / loudest;
    return *this;
}

AudioClipPtr AudioSynth::ToClip(std::string name) const {
    std::vector<float> data(samples_.size());
    for (size_t i = 0; i < data.size(); ++i) data[i] = std::clamp(samples_[i], -1.0f, 1.0f);
    return AudioClip::FromSamples(std::move(name), std::move(data), 1, rate_);
}

bool AudioSynth::WriteInto(AudioClip& clip, float offset) const {
    if (!clip.hasData()) return false;
    int begin = static_cast<int>(SampleIndex(offset, clip.frequency()));
    // Starting past the clip's end leaves nothing to add, which still counts as success.
    if (begin >= clip.samples()) return true;
    int frames = clip.samples() - begin;
    int channels = clip.channels();
    std::vector<float> data(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    clip.GetData(data, begin);
    double step = static_cast<double>(rate_) / clip.frequency();
    for (int i = 0; i < frames; ++i) {
        size_t src = static_cast<size_t>(i * step);
        if (src >= samples_.size()) break;
        for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i * channels + c)] += samples_[src];
    }
    return clip.SetData(data, begin);
}

}  // namespace td
