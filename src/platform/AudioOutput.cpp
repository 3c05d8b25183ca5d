/*
 * Keeps a set of OpenAL sources in step with the voices the game's AudioSources hold. Update sets
 * the listener, stamps the voices still present with the frame number, lets Sweep release the
 * rest, then has Play start or adjust each live voice. The static functions work out gains,
 * positions and pause state without touching OpenAL, and Impl holds the handles and caches. Open
 * must succeed before Update does anything, and Close hands everything back so that Open can run
 * again. A build without TD_HAVE_WINDOW gets silent versions of the same methods.
 */
#include "platform/AudioOutput.h"

#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <unordered_map>
#include <vector>

#ifdef TD_HAVE_WINDOW
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif
#endif

namespace td {

AudioOutput::SourceSettings AudioOutput::SettingsFor(const AudioSource& source, const AudioVoice& voice, bool gamePaused) {
    SourceSettings s;
    // The product is held to 0..1: volume 0.8 with a voice scale of 1.5 gives 1.2 and plays at 1.
    s.gain = source.mute ? 0.0f : std::clamp(source.volume * voice.volume_scale, 0.0f, 1.0f);
    s.pitch = std::max(source.pitch, 0.01f);
    s.looping = voice.loop;
    // Paused exactly when the source's own clock stands still.
    s.paused = (gamePaused && !source.unscaled_time) || source.pitch <= 0;
    // OpenAL has no blend between 2D and 3D; the nearer end wins.
    if (source.spatial_blend >= 0.5f) {
        s.relative = false;
        s.position = ToOpenAL(source.transform() ? source.transform()->position() : Vector3(0));
        s.reference_distance = std::max(source.min_distance, 0.0f);
        // Never below the reference distance, because HeardGain clamps the distance between the
        // two and std::clamp needs them in order.
        s.max_distance = std::max(source.max_distance, s.reference_distance);
        s.rolloff_factor = 1;
        s.inverse_rolloff = source.rolloff == AudioRolloff::Logarithmic;
    } else {
        // Position stays at its default of zero, which for a relative source means right at the
        // listener.
        s.relative = true;
        s.rolloff_factor = 0;
    }
    return s;
}

AudioOutput::ListenerSettings AudioOutput::ListenerFor(const Transform* listener, float volume) {
    ListenerSettings l;
    l.gain = std::clamp(volume, 0.0f, 1.0f);
    // Without a listener the default orientation looks along OpenAL's -z, the world's +z, and the
    // volume still applies.
    if (!listener) return l;
    l.position = ToOpenAL(listener->position());
    auto at = ToOpenAL(listener->forward());
    auto up = ToOpenAL(listener->up());
    l.orientation = {at[0], at[1], at[2], up[0], up[1], up[2]};
    return l;
}

float AudioOutput::HeardGain(const SourceSettings& source, const ListenerSettings& listener) {
    float fade = 1;
    if (!source.relative && source.rolloff_factor > 0) {
        const auto& a = source.position;
        const auto& b = listener.position;
        // Both points already have z negated, so the flip cancels out and this is the plain world
        // distance.
        const float d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
        const float ref = source.reference_distance, max = source.max_distance;
        const float clamped = std::clamp(d, ref, max);
        // With reference 2, maximum 10 and distance 6, the inverse model gives 2 / (2 + 4) = 0.33
        // and the linear one 1 - 4 / 8 = 0.5. Beyond the maximum the linear fade stays at 0, while
        // the inverse one stops falling at 2 / (2 + 8) = 0.2. When maximum equals reference the
        // linear formula would divide by zero, so the sound is simply on or off.
        if (source.inverse_rolloff)
            fade = ref / (ref + source.rolloff_factor * (clamped - ref));
        else
            fade = max > ref ? 1 - source.rolloff_factor * (clamped - ref) / (max - ref) : (d < max ? 1.0f : 0.0f);
    }
    return std::max(fade, 0.0f) * source.gain * listener.gain;
}

#ifdef TD_HAVE_WINDOW

namespace {

// Has the parameter list of ALSA's error handler: file, line, function, error code and a
// printf-style format.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library it loads report every backend they try and fail on stderr
// ("AL lib: (EE) ...", "ALSA lib pcm.c ..."), a screenful before our own one line on a
// machine without sound. Quiet, unless the user asks for OpenAL's log (ALSOFT_LOGLEVEL).
void QuietSoundLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    // ALSA is looked up at run time, so the game neither links to it nor needs it installed; a
    // missing library or symbol just skips this step.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
        // Left loaded: OpenAL Soft opens the same library and keeps the handler.
    }
#endif
}

}  // namespace

struct AudioOutput::Impl {
    struct Buffer {
        // Weak, so the cache does not keep a clip alive; once it expires, Sweep deletes the
        // buffer.
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };
    struct Voice {
        ALuint source = 0;
        // Value of Impl::frame when Update last found this voice in the game; an older number
        // marks it as ended.
        int64_t seen = 0;
        SourceSettings applied;  // what OpenAL has, so unchanged voices cost no calls
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool per_source_model = false;
    bool spatialize = false;
    bool failure_logged = false;
    int64_t frame = 0;
    // Keyed by address, which may be reused after a clip is freed, so BufferFor also checks the
    // weak pointer.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<uint64_t, Voice> voices;
    // Stopped sources without a buffer, ready for Acquire to hand out again; they are deleted only
    // in Close.
    std::vector<ALuint> spare_sources;

    // Returns the cached buffer of a clip or uploads it first. 0 means there is nothing to play:
    // no clip, no data or a failed upload.
    ALuint BufferFor(const AudioClipPtr& clip) {
        if (!clip || !clip->hasData()) return 0;
        auto it = buffers.find(clip.get());
        // A clip freed and another made at the same address is a new clip.
        if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.id;
        if (it != buffers.end()) {
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        // Clears any older error, so the check below speaks only for the calls in between.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        std::vector<int16_t> pcm = clip->ToPcm16();
        alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            // A failed upload is not cached, so a voice still waiting for this clip tries again on
            // the next Update.
            if (id) alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    // Prefers a used source over a new one. On 0 Play records no voice, so the next Update asks
    // again.
    ALuint Acquire() {
        if (!spare_sources.empty()) {
            ALuint s = spare_sources.back();
            spare_sources.pop_back();
            return s;
        }
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        // Out of sources (OpenAL Soft allows 256): this voice stays unheard.
        return alGetError() == AL_NO_ERROR ? s : 0;
    }

    // The order matters: OpenAL refuses to change the buffer of a playing source, and refuses to
    // delete a buffer that is still attached to one.
    void Release(ALuint s) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        spare_sources.push_back(s);
    }

    void Apply(ALuint s, const SourceSettings& st) {
        alSourcef(s, AL_GAIN, st.gain);
        alSourcef(s, AL_PITCH, st.pitch);
        alSourcei(s, AL_LOOPING, st.looping ? AL_TRUE : AL_FALSE);
        alSourcei(s, AL_SOURCE_RELATIVE, st.relative ? AL_TRUE : AL_FALSE);
        alSource3f(s, AL_POSITION, st.position[0], st.position[1], st.position[2]);
        alSourcef(s, AL_REFERENCE_DISTANCE, st.reference_distance);
        alSourcef(s, AL_MAX_DISTANCE, st.max_distance);
        alSourcef(s, AL_ROLLOFF_FACTOR, st.rolloff_factor);
        // Without the extension, the linear model that Open sets for the whole context holds for
        // Logarithmic sources too.
        if (per_source_model)
            alSourcei(s, AL_DISTANCE_MODEL, st.inverse_rolloff ? AL_INVERSE_DISTANCE_CLAMPED : AL_LINEAR_DISTANCE_CLAMPED);
        // OpenAL normally places only mono sounds in space; this makes stereo clips positional as
        // well.
        if (spatialize) alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, st.relative ? AL_FALSE : AL_TRUE);
    }

    void Play(const AudioSource& src, const AudioVoice& v, bool gamePaused) {
        ALuint buffer = BufferFor(v.clip);
        if (!buffer) return;
        SourceSettings st = SettingsFor(src, v, gamePaused);
        auto it = voices.find(v.id);
        if (it == voices.end()) {
            // First sight of this voice: it needs a source of its own, which it keeps until Sweep
            // finds it gone.
            ALuint s = Acquire();
            if (!s) return;
            // The buffer goes in before the offset, which is a position within that buffer.
            alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
            Apply(s, st);
            // Joins at the game's own playing time, so a voice that began before it could get a
            // source is not heard from the start. From here OpenAL runs its own clock; the offset
            // is not set again.
            alSourcef(s, AL_SEC_OFFSET, static_cast<float>(v.time));
            if (!st.paused) alSourcePlay(s);
            voices[v.id] = {s, frame, st};
            return;
        }
        Voice& voice = it->second;
        if (st == voice.applied) return;
        Apply(voice.source, st);
        // Settings such as gain or position can change without touching playback; OpenAL's state
        // is queried only when the pause flag flips.
        if (st.paused != voice.applied.paused) {
            ALint state = 0;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            // A voice OpenAL has finished (its clock ran ahead of the game's) is left to end.
            if (st.paused && state == AL_PLAYING) alSourcePause(voice.source);
            if (!st.paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
        }
        voice.applied = st;
    }

    // Frees the sources of voices that no longer play, then the buffers of freed clips.
    void Sweep() {
        for (auto it = voices.begin(); it != voices.end();) {
            if (it->second.seen == frame) {
                // Stamped by Update in this frame, so the voice is still in the game.
                ++it;
                continue;
            }
            Release(it->second.source);
            it = voices.erase(it);
        }
        // Runs after the voices, whose release has detached their buffers.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        }
    }
};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {}

AudioOutput::~AudioOutput() { Close(); }

// The context alone marks the output as open; Open and Close set the device and the context
// together or clear both.
bool AudioOutput::IsOpen() const { return impl_->context != nullptr; }

bool AudioOutput::Open(const std::string& device) {
    if (IsOpen()) return true;
    Impl& m = *impl_;
    QuietSoundLibraries();
    m.device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (m.device) {
        m.context = alcCreateContext(m.device, nullptr);
        // A context that cannot be made current is useless here, so it is dropped and the device
        // closed with it, leaving the state as before the call.
        if (m.context && !alcMakeContextCurrent(m.context)) {
            alcDestroyContext(m.context);
            m.context = nullptr;
        }
        if (!m.context) {
            alcCloseDevice(m.device);
            m.device = nullptr;
        }
    }
    if (!m.context) {
        if (!m.failure_logged)
            Log::Line("no sound device could be opened" + (device.empty() ? std::string() : " (\"" + device + "\")") +
                      "; the game runs silently");
        m.failure_logged = true;
        return false;
    }
    // Needs the current context from above, as do the extension queries below.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    m.per_source_model = alIsExtensionPresent("AL_EXT_source_distance_model");
    // The model set on each source in Apply has no effect until this is enabled.
    if (m.per_source_model) alEnable(AL_SOURCE_DISTANCE_MODEL);
    m.spatialize = alIsExtensionPresent("AL_SOFT_source_spatialize");
    return true;
}

void AudioOutput::Update(World& world) {
    if (!IsOpen()) return;
    Impl& m = *impl_;
    // Advancing the number first makes every known voice look ended until the loop below stamps
    // it.
    ++m.frame;
    const Transform* ears = nullptr;
    for (AudioListener* l : world.FindObjectsOfType<AudioListener>()) {
        if (!l->isActiveAndEnabled()) continue;
        ears = l->transform();
        break;
    }
    ListenerSettings l = ListenerFor(ears, AudioListener::volume());
    alListener3f(AL_POSITION, l.position[0], l.position[1], l.position[2]);
    alListenerfv(AL_ORIENTATION, l.orientation.data());
    alListenerf(AL_GAIN, l.gain);
    // Only a stopped game matters here; a scale of 0.5 or 2 does not alter the pitch passed to
    // OpenAL.
    bool paused = world.time.scale <= 0;
    // Points into the sources' own voice lists, so those must not change before the last loop has
    // run.
    std::vector<std::pair<const AudioSource*, const AudioVoice*>> live;
    for (AudioSource* src : world.FindObjectsOfType<AudioSource>()) {
        if (!src->isActiveAndEnabled()) continue;
        for (const AudioVoice& v : src->voices()) {
            live.emplace_back(src, &v);
            auto it = m.voices.find(v.id);
            if (it != m.voices.end()) it->second.seen = m.frame;
        }
    }
    // Ended voices let go of their buffers before any clip is uploaded again.
    m.Sweep();
    // Playing after the sweep also lets new voices take the sources just released.
    for (auto& [src, v] : live) m.Play(*src, *v, paused);
}

// Sources go first, since attached buffers cannot be deleted; then the context is made non-current
// and destroyed, and the device closes last. A second call returns at the check, so the destructor
// may follow an explicit Close.
void AudioOutput::Close() {
    Impl& m = *impl_;
    if (!m.context) return;
    for (auto& [id, v] : m.voices) m.Release(v.source);
    m.voices.clear();
    if (!m.spare_sources.empty()) alDeleteSources(static_cast<ALsizei>(m.spare_sources.size()), m.spare_sources.data());
    m.spare_sources.clear();
    for (auto& [clip, b] : m.buffers) alDeleteBuffers(1, &b.id);
    m.buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
}

// Also counts voices OpenAL has finished but the game still lists.
size_t AudioOutput::ActiveVoices() const { return impl_->voices.size(); }

size_t AudioOutput::CachedBuffers() const { return impl_->buffers.size(); }

#else  // built without OpenAL: always silent

// Holds only the flag that limits the message in Open to one line per output.
struct AudioOutput::Impl {
    bool failure_logged = false;
};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {}
AudioOutput::~AudioOutput() = default;
bool AudioOutput::IsOpen() const { return false; }
bool AudioOutput::Open(const std::string&) {
    if (!impl_->failure_logged) Log::Line("built without sound output; the game runs silently");
    impl_->failure_logged = true;
    return false;
}
void AudioOutput::Update(World&) {}
void AudioOutput::Close() {}
size_t AudioOutput::ActiveVoices() const { return 0; }
size_t AudioOutput::CachedBuffers() const { return 0; }

#endif

}  // namespace td
