/*
 * Builds clips and converts their samples between float and 16-bit PCM. Factories for clips with
 * samples go through Make, which validates first, and then move the vector into the buffer
 * matching the format. So at most one buffer is filled, and format_ decides which one is indexed.
 * FromLength bypasses this and leaves the format at None. Offsets count frames, so they are
 * multiplied by the channel count to give an index.
 */
#include "engine/AudioClip.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// Clamping comes first so the rounded value fits 16 bits: 1 gives 32767, 0.5 gives 16384, -1 gives
// -32767.
int16_t ToInt16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

bool AudioClip::Check(const std::string& name, size_t count, int channels, int frequency) {
    const char* fault = nullptr;
    // Channels are tested first, so the modulo below cannot divide by zero.
    if (channels != 1 && channels != 2)
        fault = "needs 1 or 2 channels";
    else if (frequency <= 0)
        fault = "needs a positive sample rate";
    else if (count == 0 || count % static_cast<size_t>(channels) != 0)
        fault = "needs a whole number of frames, at least one";
    if (fault) Log::Line("audio clip \"" + name + "\" " + fault + "; it stays silent");
    return fault == nullptr;
}

AudioClipPtr AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    // A negative count would wrap to a huge size in the cast; as 0 it reaches Check, which rejects
    // it.
    if (frames <= 0) frames = 0;
    std::vector<float> zeros(static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 0)), 0.0f);
    return FromSamples(std::move(name), std::move(zeros), channels, frequency);
}

AudioClipPtr AudioClip::Make(std::string name, size_t count, int channels, int frequency, AudioSampleFormat format) {
    if (!Check(name, count, channels, frequency)) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    AudioClipPtr clip(new AudioClip());
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int>(count / static_cast<size_t>(channels));
    clip->format_ = format;
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels, int frequency) {
    AudioClipPtr clip = Make(std::move(name), interleaved.size(), channels, frequency, AudioSampleFormat::Float32);
    if (clip) clip->float_data_ = std::move(interleaved);
    return clip;
}

AudioClipPtr AudioClip::FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int frequency) {
    AudioClipPtr clip = Make(std::move(name), interleaved.size(), channels, frequency, AudioSampleFormat::Int16);
    if (clip) clip->pcm16_data_ = std::move(interleaved);
    return clip;
}

AudioClipPtr AudioClip::FromLength(std::string name, float seconds) {
    AudioClipPtr clip(new AudioClip());
    clip->name = std::move(name);
    // NaN and infinities become 0; std::max alone would let NaN through.
    clip->length_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return clip;
}

float AudioClip::length() const {
    // Clips without samples have a frequency of 0, so they must not reach the division.
    if (format_ == AudioSampleFormat::None) return length_;
    return static_cast<float>(static_cast<double>(frames_) / frequency_);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    if (format_ == AudioSampleFormat::Int16) return pcm16_data_;
    std::vector<int16_t> out(float_data_.size());
    for (size_t i = 0; i < float_data_.size(); ++i)
        out[i] = ToInt16(float_data_[i]);
    return out;
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetFrames) {
    if (!hasData() || offsetFrames < 0 || offsetFrames >= frames_) return false;
    size_t start = static_cast<size_t>(offsetFrames) * static_cast<size_t>(channels_);
    size_t total = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    // The offset test above keeps this subtraction from wrapping. With 10 stereo frames and offset
    // 8, start is 16 and at most 4 samples are written.
    size_t n = std::min(interleaved.size(), total - start);
    for (size_t i = 0; i < n; ++i) {
        float v = interleaved[i];
        if (format_ == AudioSampleFormat::Float32)
            float_data_[start + i] = v;
        else
            pcm16_data_[start + i] = ToInt16(v);
    }
    return true;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetFrames) const {
    // Unlike SetData, an offset past the end is accepted: out is filled with zeros and the result
    // is true.
    if (!hasData() || offsetFrames < 0) return false;
    size_t start = static_cast<size_t>(offsetFrames) * static_cast<size_t>(channels_);
    size_t total = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t at = start + i;
        if (at >= total)
            out[i] = 0;
        else if (format_ == AudioSampleFormat::Float32)
            out[i] = float_data_[at];
        else
            out[i] = pcm16_data_[at] / 32767.0f;
    }
    return true;
}

}  // namespace td
