/*
 * Keeps a source's playing voices in one list and moves their positions forward in Update. Play
 * puts the single main voice at the front, while one-shots are appended and run beside it. A voice
 * that ends gets a negative time, which marks it for removal at the end of the same Update.
 */
#include "engine/AudioSource.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
uint64_t g_next_voice = 1;
}  // namespace

AudioVoice* AudioSource::MainVoice() {
    for (auto& v : voices_.list)
        if (!v.one_shot) return &v;
    return nullptr;
}

const AudioVoice* AudioSource::MainVoice() const { return const_cast<AudioSource*>(this)->MainVoice(); }

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    auto& list = voices_.list;
    // Only the old main voice goes; one-shots play on.
    list.erase(std::remove_if(list.begin(), list.end(), [](const AudioVoice& v) { return !v.one_shot; }), list.end());
    AudioVoice v;
    v.id = g_next_voice++;
    v.clip = clip;
    v.loop = loop;
    v.start_frame = Time::frameCount();
    list.insert(list.begin(), std::move(v));
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    AudioVoice v;
    v.id = g_next_voice++;
    v.clip = c;
    v.volume_scale = volumeScale;
    v.one_shot = true;
    v.start_frame = Time::frameCount();
    voices_.list.push_back(std::move(v));
}

void AudioSource::Stop() { voices_.list.clear(); }

float AudioSource::time() const {
    const AudioVoice* v = MainVoice();
    return v ? static_cast<float>(v->time) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioVoice* v = MainVoice())
        v->time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
}

void AudioSource::OnEnable() {
    if (play_on_awake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // A negative pitch counts as 0, so time never runs backwards into the negative values that
    // mark an ended voice.
    double dt = static_cast<double>(unscaled_time ? Time::unscaledDeltaTime() : Time::deltaTime()) * std::max(pitch, 0.0f);
    // Copied every frame, so changing loop affects the main voice while it plays.
    if (auto* main = MainVoice()) main->loop = loop;
    auto& list = voices_.list;
    int64_t frame = Time::frameCount();
    for (auto& v : list) {
        if (v.start_frame == frame) continue;
        // At length 0.8, a looping voice going from 0.75 to 0.85 wraps to about 0.05. The length
        // test avoids fmod by zero, whose NaN would never be removed.
        double length = v.clip->length();
        v.time += dt;
        if (v.time < length) continue;
        // A looping voice wraps; any other (and a loop of nothing) has ended.
        v.time = v.loop && length > 0 ? std::fmod(v.time, length) : -1;
    }
    // Erased after the loop, since erasing inside it would invalidate the iteration.
    list.erase(std::remove_if(list.begin(), list.end(), [](const AudioVoice& v) { return v.time < 0; }), list.end());
}

}  // namespace td
