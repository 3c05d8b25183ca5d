/*
 * Builds sounds by adding generated material into one mono float buffer, then reshaping it in
 * place. The Add methods and Mix sum onto what is there and drop what runs past the end, unless
 * Mix wraps. Filter, Shape, Saturate, Reverb, Fade and Normalize rewrite everything added so far,
 * so the order of calls decides the result. Samples may go beyond 1 on the way, since only ToClip
 * clamps, and it does so on a copy.
 */
#include "audio/SoundBuffer.h"

#include "engine/Math.h"
#include "core/ArtNoise.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Deterministic white noise in [-1, 1] for sample i of a seeded stream.
float Noise(size_t i, uint32_t seed) { return ArtNoise::Hash(static_cast<int>(i), 0, seed) * 2.0f - 1.0f; }

// RBJ biquad coefficients, recomputed as the cut-off moves.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // Last two inputs and outputs. Set leaves them alone, so a moving cut-off carries the signal
    // on instead of restarting it with a click.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(FilterKind kind, float cutoff, float q, int rate) {
        // Kept below half the sample rate, where the formulas stop working: at 22050 Hz the
        // ceiling is 9922.5 Hz.
        float f = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(rate));
        float w = 2.0f * Mathf::PI * f / static_cast<float>(rate);
        float cw = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
        float a0 = 1 + alpha;
        switch (kind) {
            case FilterKind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case FilterKind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case FilterKind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        a1 = -2 * cw;
        a2 = 1 - alpha;
        // Scales a0 to 1, which is why Run has no a0 term.
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

}  // namespace

// data_ is sized from rate_, so rate_ must stay declared first in the class. 0.3 s at 22050 Hz
// gives 6615 samples; a negative length gives an empty buffer.
SoundBuffer::SoundBuffer(float seconds, int sampleRate)
    : rate_(std::max(sampleRate, 1)),
      data_(static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(rate_))), 0.0f) {}

size_t SoundBuffer::Index(float seconds) const {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * static_cast<float>(rate_)));
}

SoundBuffer& SoundBuffer::AddTone(const Tone& tone) {
    // Only as long as the tone needs: long buffers (music) take many short notes.
    AudioSynth synth(std::min(length(), tone.start + tone.duration + 0.01f), rate_);
    synth.Add(tone);
    const std::vector<float>& s = synth.samples();
    for (size_t i = 0; i < data_.size() && i < s.size(); ++i) data_[i] += s[i];
    return *this;
}

SoundBuffer& SoundBuffer::AddNoise(float start, float duration, float volume, uint32_t seed) {
    size_t begin = Index(start), count = Index(duration);
    float attack = 0.002f * static_cast<float>(rate_);
    // ln(0.001) spread over the whole length, so exp(k * count) is 0.001, or -60 dB. The max
    // avoids dividing by zero when count is 0.
    float k = std::log(0.001f) / std::max(static_cast<float>(count), 1.0f);
    for (size_t i = 0; i < count && begin + i < data_.size(); ++i) {
        float fi = static_cast<float>(i);
        float env = std::min(1.0f, fi / attack) * std::exp(k * fi);
        data_[begin + i] += Noise(i, seed) * volume * env;
    }
    return *this;
}

SoundBuffer& SoundBuffer::AddPluck(float start, float frequency, float decay, float volume, float brightness) {
    // The delay line's length sets the pitch, cut to whole samples: 440 Hz at 22050 Hz gives 50.
    // It needs two samples at least, because each pass averages neighbours.
    size_t period = std::max<size_t>(2, static_cast<size_t>(static_cast<float>(rate_) / std::max(frequency, 20.0f)));
    std::vector<float> line(period);
    uint32_t seed = static_cast<uint32_t>(frequency * 97.0f) + 12345u;
    // The pick: noise, softened by `brightness` so low values sound like a thumb.
    float last = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        float& v = line[k];
        float n = Noise(k, seed);
        // One-pole low-pass: brightness 1 gives a factor of 1 and keeps the noise as it is, 0.5
        // gives 0.575, and 0 gives 0.15.
        last += (1.0f - 0.85f * (1.0f - brightness)) * (n - last);
        v = last;
    }
    // Loss per pass so the string falls 60 dB in `decay` seconds.
    float passes = std::max(decay, 0.01f) * frequency;
    // The line is passed about `frequency` times a second, so 440 Hz over 1 s makes 440 passes,
    // each keeping 0.001^(1/440), about 0.984.
    float loss = std::pow(0.001f, 1.0f / std::max(passes, 1.0f));
    size_t begin = Index(start), total = Index(decay);
    size_t at = 0;
    for (size_t i = 0; i < total && begin + i < data_.size(); ++i) {
        size_t next = (at + 1) % period;
        float out = line[at];
        // Averaging with the next sample takes more from high frequencies on every pass, so the
        // string dulls as it rings.
        line[at] = loss * 0.5f * (line[at] + line[next]);
        at = next;
        float fadeIn = std::min(1.0f, static_cast<float>(i) / (0.001f * static_cast<float>(rate_)));
        float fadeOut = std::min(1.0f, static_cast<float>(total - i) / (0.01f * static_cast<float>(rate_)));
        data_[begin + i] += out * volume * fadeIn * fadeOut;
    }
    return *this;
}

SoundBuffer& SoundBuffer::AddBell(float start, float frequency, float decay, float volume) {
    // Partials of a small bell: ratio, level, how much faster it dies.
    struct Partial {
        float ratio, level, speed;
    };
    static const Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 1.6f}, {2.76f, 0.35f, 2.2f},
                                       {4.07f, 0.2f, 3.0f}, {5.4f, 0.12f, 4.0f}};
    size_t begin = Index(start), count = Index(decay);
    for (const Partial& p : partials) {
        float f = frequency * p.ratio;
        // Partials too near half the sample rate would alias. At 22050 Hz a 2000 Hz bell drops the
        // 5.4 partial (10800 Hz) but keeps the 4.07 one (8140 Hz).
        if (f > 0.45f * static_cast<float>(rate_)) continue;
        float k = std::log(0.001f) * p.speed / std::max(static_cast<float>(count), 1.0f);
        for (size_t i = 0; i < count && begin + i < data_.size(); ++i) {
            float fi = static_cast<float>(i);
            float t = fi / static_cast<float>(rate_);
            float env = std::min(1.0f, fi / (0.0015f * static_cast<float>(rate_))) * std::exp(k * fi);
            float tail = std::min(1.0f, static_cast<float>(count - i) / (0.005f * static_cast<float>(rate_)));
            data_[begin + i] += std::sin(2.0f * Mathf::PI * f * t) * p.level * volume * env * tail;
        }
    }
    return *this;
}

// Copies sample for sample without comparing rates. Wrapping 4 samples from index 8 of a 10-sample
// buffer fills 8, 9, 0 and 1.
SoundBuffer& SoundBuffer::Mix(const SoundBuffer& other, float start, float gain, bool wrap) {
    size_t begin = Index(start), n = data_.size();
    if (n == 0) return *this;
    for (size_t i = 0; i < other.data_.size(); ++i) {
        size_t at = begin + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        data_[at] += other.data_[i] * gain;
    }
    return *this;
}

SoundBuffer& SoundBuffer::Filter(FilterKind kind, const std::function<float(float)>& cutoff, float q) {
    Biquad bq;
    const size_t block = 32;  // cut-off updates: often enough to sweep smoothly
    for (size_t i = 0; i < data_.size(); ++i) {
        // Block 0 sets the coefficients before the first Run; after that `cutoff` is asked once
        // per 32 samples, about 1.5 ms at 22050 Hz.
        if (i % block == 0) bq.Set(kind, cutoff(static_cast<float>(i) / static_cast<float>(rate_)), q, rate_);
        data_[i] = bq.Run(data_[i]);
    }
    return *this;
}

SoundBuffer& SoundBuffer::Filter(FilterKind kind, float cutoff, float q) {
    return Filter(kind, [cutoff](float) { return cutoff; }, q);
}

SoundBuffer& SoundBuffer::Shape(const std::function<float(float)>& gain) {
    for (size_t i = 0; i < data_.size(); ++i) data_[i] *= gain(static_cast<float>(i) / static_cast<float>(rate_));
    return *this;
}

SoundBuffer& SoundBuffer::Saturate(float drive) {
    if (drive <= 0) return *this;
    // Keeps an input of 1 at 1 while lifting quieter ones: with drive 2, 0.5 becomes about 0.79.
    // Zero drive would divide by zero, hence the early return.
    float norm = 1.0f / std::tanh(drive);
    for (float& s : data_) s = std::tanh(s * drive) * norm;
    return *this;
}

SoundBuffer& SoundBuffer::Reverb(float mix, float roomSeconds, float feedback) {
    // Four combs of mutually prime lengths in parallel, then two all-passes: enough to soften
    // a dry synth into a room without metallic ringing.
    static const float combScale[] = {1.0f, 1.137f, 1.271f, 1.392f};
    static const float allpassSeconds[] = {0.0051f, 0.0017f};
    // Kept apart from data_ so that all four combs read the dry signal. The buffer does not grow,
    // so echoes past its end are lost.
    std::vector<float> wet(data_.size(), 0.0f);
    for (float scale : combScale) {
        size_t len = std::max<size_t>(1, Index(roomSeconds * scale));
        std::vector<float> line(len, 0.0f);
        float damp = 0;
        for (size_t i = 0, at = 0; i < data_.size(); ++i, at = (at + 1) % len) {
            float out = line[at];
            damp += 0.4f * (out - damp);  // darker with every echo
            // `feedback` must stay below 1 for the echoes to die away.
            line[at] = data_[i] + damp * feedback;
            wet[i] += out * 0.25f;
        }
    }
    for (float s : allpassSeconds) {
        size_t len = std::max<size_t>(1, Index(s));
        std::vector<float> line(len, 0.0f);
        for (size_t i = 0, at = 0; i < wet.size(); ++i, at = (at + 1) % len) {
            float delayed = line[at];
            // The matching 0.5 gains make this an all-pass: it smears the echoes in time but
            // leaves the balance of frequencies alone.
            float w = wet[i] + delayed * 0.5f;
            line[at] = w;
            wet[i] = delayed - w * 0.5f;
        }
    }
    // Some dry signal always stays: mix 0.2 gives 0.9 dry plus 0.2 wet, mix 1 still keeps half.
    for (size_t i = 0; i < data_.size(); ++i) data_[i] = data_[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
    return *this;
}

SoundBuffer& SoundBuffer::Fade(float inSeconds, float outSeconds) {
    size_t in = Index(inSeconds), out = Index(outSeconds), n = data_.size();
    // The first and last samples become exactly 0. Fades longer than the buffer overlap and
    // multiply.
    for (size_t i = 0; i < in && i < n; ++i) data_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out && i < n; ++i) data_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    return *this;
}

float SoundBuffer::Peak() const {
    float peak = 0;
    for (float s : data_) peak = std::max(peak, std::fabs(s));
    return peak;
}

SoundBuffer& SoundBuffer::Normalize(float peak) {
    float loudest = Peak();
    // A silent buffer has no peak to scale by and stays as it is.
    if (loudest > 0)
        for (float& s : data_) s *= peak / loudest;
    return *this;
}

AudioClipPtr SoundBuffer::ToClip(std::string name) const {
    std::vector<float> out(data_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::clamp(data_[i], -1.0f, 1.0f);
    return AudioClip::FromSamples(std::move(name), std::move(out), 1, rate_);
}

}  // namespace td
