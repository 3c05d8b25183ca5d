// Sound clips: a name, a sample rate, one or two channels and the samples, interleaved.
//
// A clip holds float samples in [-1, 1] or 16-bit PCM. A headless run that never hears a
// sound may make a clip from a length alone: it plays for that long and has no samples.
//
//   auto beep = AudioSynth(0.2f).Add(Tone::Of(Waveform::Sine, 880, 0.2f)).ToClip("beep");
//   auto silent = AudioClip::FromLength("boss_near", 1.5f);
//   beep->length();   // 0.2 seconds
//
// Clips are shared (AudioClipPtr); the audio output uploads each one once, when first heard,
// so write the samples before the clip is played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class AudioSampleFormat { None, Float32, Int16 };

class AudioClip {
public:
    std::string name;

    // Silent float clip of `frames` samples per channel. Null (with a log line) when the
    // channel count is not 1 or 2, or the rate or frame count is not positive.
    static AudioClipPtr Create(std::string name, int frames, int channels, int frequency);
    static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels, int frequency);
    static AudioClipPtr FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int frequency);
    // A clip with a length and no samples; a negative length counts as 0.
    static AudioClipPtr FromLength(std::string name, float seconds);

    // Seconds of playback.
    float length() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Samples per channel (frames).
    int samples() const { return frames_; }
    AudioSampleFormat format() const { return format_; }
    bool hasData() const { return format_ != AudioSampleFormat::None; }

    const std::vector<float>& floatData() const { return float_data_; }
    const std::vector<int16_t>& pcm16Data() const { return pcm16_data_; }
    // The samples as 16-bit PCM, converting float ones (clamped to [-1, 1]).
    std::vector<int16_t> ToPcm16() const;

    // Writes interleaved float samples starting at frame `offsetFrames`; what would run past
    // the end is dropped. False for a clip without samples or an offset outside the clip.
    bool SetData(const std::vector<float>& interleaved, int offsetFrames);
    // Reads interleaved samples as floats from `offsetFrames` into `out` (its size says how
    // many); false when the clip has no samples.
    bool GetData(std::vector<float>& out, int offsetFrames) const;

private:
    AudioClip() = default;
    static bool Check(const std::string& name, size_t count, int channels, int frequency);
    static AudioClipPtr Make(std::string name, size_t count, int channels, int frequency, AudioSampleFormat format);

    int frequency_ = 0;
    int channels_ = 0;
    int frames_ = 0;
    float length_ = 0;  // clips without samples
    AudioSampleFormat format_ = AudioSampleFormat::None;
    std::vector<float> float_data_;
    std::vector<int16_t> pcm16_data_;
};

}  // namespace td
