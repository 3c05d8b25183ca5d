// Each effect is a short recipe of tones, noise and filters. They share a sound world: bright
// and toy-like for the towers, round and soft for the monsters, bells for good news and a
// low horn for bad.
#include "audio/SoundBank.h"

#include "engine/Math.h"
#include "core/ArtNoise.h"
#include "audio/MusicTrack.h"
#include "audio/SoundBuffer.h"

#include <array>
#include <cmath>
#include <mutex>

namespace td {

namespace {

constexpr int kRate = SoundBank::kSampleRate;

// A tone gliding from one pitch to another. The two middle envelope values are fixed at half the
// duration and 0.6, so a recipe chooses only the attack and the release.
Tone Sweep(Waveform wave, float from, float to, float start, float duration, float volume, float attack = 0.003f,
           float release = 0.02f) {
    Tone t;
    t.wave = wave;
    t.frequency = from;
    t.frequency_end = to;
    t.start = start;
    t.duration = duration;
    t.volume = volume;
    t.envelope = {attack, duration * 0.5f, 0.6f, release};
    return t;
}

// A noise layer shaped by its own filter before it joins the mix.
SoundBuffer FilteredNoise(float seconds, float start, float duration, float volume, uint32_t seed, FilterKind kind,
                          const std::function<float(float)>& cutoff, float q = 0.707f) {
    // The layer is as long as the caller's whole effect, so `start` is a time within the effect
    // and callers mix the layer in at 0. Adding the start again in Mix would delay the noise
    // twice.
    SoundBuffer b(seconds, kRate);
    b.AddNoise(start, duration, volume, seed).Filter(kind, cutoff, q);
    return b;
}

// The fade comes before the levelling, so the level is set on the sound as it will be heard. Every
// recipe returns through here, which gives the effects one target level and leaves the volumes
// inside a recipe to balance its layers.
SoundBuffer Finish(SoundBuffer b) {
    b.Fade(0.002f, 0.02f).Normalize(0.85f);
    return b;
}

// A monster popping like a toy: a squeak up, a squeak down, a soft pop and two sparkles.
SoundBuffer CuteDeath() {
    SoundBuffer b(0.45f, kRate);
    b.AddTone(Sweep(Waveform::Sine, 720, 1560, 0.0f, 0.08f, 0.6f));
    // The same sweep an octave up and much quieter, which brightens the squeak. The downward
    // squeak below is doubled in the same way and starts at 0.085 s, just after this one's 0.08 s
    // are over.
    b.AddTone(Sweep(Waveform::Sine, 1440, 3120, 0.0f, 0.08f, 0.15f));
    b.AddTone(Sweep(Waveform::Sine, 1400, 820, 0.085f, 0.12f, 0.5f));
    b.AddTone(Sweep(Waveform::Sine, 2800, 1640, 0.085f, 0.12f, 0.12f));
    b.AddTone(Sweep(Waveform::Sine, 320, 110, 0.0f, 0.07f, 0.7f, 0.001f));
    b.Mix(FilteredNoise(0.45f, 0, 0.03f, 0.5f, 11, FilterKind::BandPass, [](float) { return 2200.0f; }, 1.2f), 0);
    b.AddBell(0.2f, 2093, 0.22f, 0.16f).AddBell(0.26f, 3136, 0.18f, 0.12f);
    return Finish(b);
}

// Gas bomb: a puff, then a hiss that thins out.
SoundBuffer GasHiss() {
    SoundBuffer b(0.95f, kRate);
    SoundBuffer hiss(0.95f, kRate);
    // The band slides down by 1600 Hz a second, from 3400 Hz to 1880 Hz at the end of the buffer.
    hiss.AddNoise(0.0f, 0.95f, 0.8f, 23).Filter(FilterKind::BandPass, [](float t) { return 3400.0f - 1600.0f * t; }, 0.9f);
    // Rises over the first 0.04 s so the hiss does not start with a click, then decays to about an
    // eighth by the end.
    hiss.Shape([](float t) { return std::min(1.0f, t / 0.04f) * std::exp(-2.2f * t); });
    b.Mix(hiss, 0);
    b.Mix(FilteredNoise(0.95f, 0, 0.15f, 0.9f, 29, FilterKind::LowPass, [](float) { return 380.0f; }), 0);
    return Finish(b);
}

// Missiles and mines: a punchy, mid-weight blast.
SoundBuffer BlastLight() {
    SoundBuffer b(0.8f, kRate);
    b.AddTone(Sweep(Waveform::Sine, 150, 45, 0.0f, 0.35f, 1.0f, 0.001f, 0.08f));
    SoundBuffer body(0.8f, kRate);
    // The cutoff drops from 4500 Hz towards a floor of 300 Hz. At 0.5 s it is about 870 Hz, so the
    // blast starts bright and turns dull.
    body.AddNoise(0, 0.75f, 1.0f, 31).Filter(FilterKind::LowPass, [](float t) { return 4200.0f * std::exp(-4.0f * t) + 300.0f; });
    // Only the noise is driven. The low sine is already in the other buffer and keeps its shape.
    body.Saturate(2.0f);
    b.Mix(body, 0, 0.8f);
    b.Mix(FilteredNoise(0.8f, 0, 0.05f, 0.7f, 37, FilterKind::HighPass, [](float) { return 2500.0f; }), 0);
    return Finish(b);
}

// Mortar shells: heavier and longer, with a rumble that rolls on.
SoundBuffer BlastHeavy() {
    SoundBuffer b(1.35f, kRate);
    b.AddTone(Sweep(Waveform::Sine, 95, 28, 0.0f, 0.7f, 1.0f, 0.001f, 0.2f));
    b.AddTone(Sweep(Waveform::Triangle, 60, 30, 0.02f, 0.9f, 0.4f, 0.01f, 0.3f));
    SoundBuffer body(1.35f, kRate);
    // Starts at 1820 Hz, far below the light blast, and closes more slowly, which makes this one
    // sound bigger and longer.
    body.AddNoise(0, 1.3f, 1.0f, 41).Filter(FilterKind::LowPass, [](float t) { return 1700.0f * std::exp(-2.5f * t) + 120.0f; });
    body.Saturate(2.5f);
    b.Mix(body, 0, 0.9f);
    b.Mix(FilteredNoise(1.35f, 0, 0.03f, 0.6f, 43, FilterKind::HighPass, [](float) { return 1800.0f; }), 0);
    b.Reverb(0.25f, 0.06f, 0.6f);
    return Finish(b);
}

// A monster got through: three falling bell notes in A minor and a soft thud.
SoundBuffer SadHouse() {
    SoundBuffer b(1.3f, kRate);
    b.AddBell(0.0f, 659.3f, 0.8f, 0.5f).AddBell(0.2f, 523.3f, 0.8f, 0.5f).AddBell(0.42f, 440.0f, 0.85f, 0.55f);
    // The thud starts at 0.42 s together with the last bell, so the two are heard as one landing.
    b.AddTone(Sweep(Waveform::Sine, 120, 55, 0.42f, 0.28f, 0.8f, 0.002f, 0.08f));
    b.Reverb(0.3f, 0.045f, 0.65f);
    return Finish(b);
}

// Acid flask: a cork pop and a bubble.
SoundBuffer Cork() {
    SoundBuffer b(0.28f, kRate);
    // A fall of more than two octaves in 35 ms is too quick to be heard as a note and comes across
    // as a pop.
    b.AddTone(Sweep(Waveform::Sine, 1300, 260, 0.0f, 0.035f, 1.0f, 0.0008f, 0.01f));
    b.Mix(FilteredNoise(0.28f, 0, 0.01f, 0.8f, 53, FilterKind::BandPass, [](float) { return 3000.0f; }, 1.5f), 0);
    // Rising sweeps make the bubble. The second is higher, shorter and quieter than the first.
    b.AddTone(Sweep(Waveform::Sine, 480, 980, 0.07f, 0.07f, 0.45f, 0.005f, 0.03f));
    b.AddTone(Sweep(Waveform::Sine, 600, 1150, 0.15f, 0.05f, 0.25f, 0.005f, 0.02f));
    return Finish(b);
}

// Crossbow: a bowstring twang and the bolt's whoosh.
SoundBuffer Twang() {
    SoundBuffer b(0.45f, kRate);
    // The second string is an octave above the first, 392 Hz over 196 Hz, and adds brightness to
    // the attack.
    b.AddPluck(0.0f, 196, 0.38f, 0.9f, 0.85f).AddPluck(0.0f, 392, 0.25f, 0.3f, 0.9f);
    SoundBuffer whoosh(0.45f, kRate);
    whoosh.AddNoise(0.02f, 0.4f, 1.0f, 61).Filter(FilterKind::BandPass, [](float t) { return 900.0f + 5000.0f * t; }, 1.4f);
    // Both branches give 1 at 0.12 s, so the swell passes into the decay without a jump. Keep them
    // equal there if the time is changed.
    whoosh.Shape([](float t) { return t < 0.12f ? t / 0.12f : std::exp(-9.0f * (t - 0.12f)); });
    b.Mix(whoosh, 0, 0.6f);
    return Finish(b);
}

// Gatling: five quick shots and the whirr of the barrels.
SoundBuffer Burst() {
    SoundBuffer b(0.42f, kRate);
    for (int i = 0; i < 5; ++i) {
        float at = 0.065f * static_cast<float>(i);
        // Shifts each shot's pitch a little so the burst does not sound like one sample repeated.
        // For i from 0 to 4 the steps are -2, 1, -1, 2 and 0, giving factors of 0.92, 1.04, 0.96,
        // 1.08 and 1.00.
        float pitch = 1.0f + 0.04f * static_cast<float>((i * 3) % 5 - 2);
        // The seed changes with the shot, so each one gets its own noise.
        b.Mix(FilteredNoise(0.42f, at, 0.045f, 0.9f, 71 + uint32_t(i), FilterKind::HighPass, [](float) { return 1200.0f; }), 0);
        b.AddTone(Sweep(Waveform::Sine, 190 * pitch, 75, at, 0.055f, 0.8f, 0.0008f, 0.015f));
        b.AddTone(Sweep(Waveform::Square, 900 * pitch, 500, at, 0.012f, 0.2f, 0.0005f, 0.004f));
    }
    SoundBuffer whirr(0.42f, kRate);
    whirr.AddTone({.wave = Waveform::Saw, .frequency = 62, .duration = 0.42f, .volume = 0.25f, .envelope = {0.02f, 0.1f, 1.0f, 0.1f}});
    whirr.Filter(FilterKind::LowPass, 400);
    b.Mix(whirr, 0);
    // Applied after the mix, so the shots and the whirr are driven together.
    b.Saturate(1.5f);
    return Finish(b);
}

// Gauss: a sharp crack, a falling electric zap and a breath of flame.
SoundBuffer ZapCrack() {
    SoundBuffer b(0.55f, kRate);
    b.Mix(FilteredNoise(0.55f, 0, 0.025f, 1.0f, 83, FilterKind::HighPass, [](float) { return 2200.0f; }), 0);
    Tone zap = Sweep(Waveform::Square, 1900, 110, 0.005f, 0.2f, 0.5f, 0.001f, 0.04f);
    // Sweep has no parameters for these two settings, so they are put on the tone before it is
    // added.
    zap.duty = 0.3f;
    zap.lowpass_hz = 5000;
    b.AddTone(zap);
    b.AddTone(Sweep(Waveform::Saw, 3200, 600, 0.0f, 0.12f, 0.2f, 0.001f, 0.03f));
    SoundBuffer flame(0.55f, kRate);
    flame.AddNoise(0.04f, 0.5f, 0.8f, 89).Filter(FilterKind::LowPass, 1200);
    // The flame noise begins at 0.04 s, when this ramp already stands at 0.4. It peaks at 0.1 s
    // and then dies away.
    flame.Shape([](float t) { return t < 0.1f ? t / 0.1f : std::exp(-6.0f * (t - 0.1f)); });
    b.Mix(flame, 0);
    return Finish(b);
}

// Plasma: a humming beam that swells open and fades.
SoundBuffer HumBeam() {
    const float len = 0.8f;
    SoundBuffer b(len, kRate);
    Envelope env{0.05f, 0.1f, 0.9f, 0.25f};
    b.AddTone({.wave = Waveform::Saw, .frequency = 110, .duration = len, .volume = 0.4f, .envelope = env});
    // The 1.7 Hz between the two saws makes them beat slowly against each other, which keeps the
    // hum moving.
    b.AddTone({.wave = Waveform::Saw, .frequency = 111.7f, .duration = len, .volume = 0.4f, .envelope = env});
    b.AddTone({.wave = Waveform::Square, .frequency = 220, .duration = len, .volume = 0.12f, .envelope = env});
    // The cutoff follows half a sine, from 300 Hz up to 2900 Hz at 0.4 s and back. The clamp keeps
    // the sine from going negative past the end.
    b.Filter(FilterKind::LowPass, [len](float t) { return 300.0f + 2600.0f * std::sin(Mathf::PI * std::min(t / len, 1.0f)); }, 2.0f);
    // Added after the filter, so this rising tone is not muffled while the beam is closed.
    b.AddTone(Sweep(Waveform::Sine, 620, 1240, 0.0f, len, 0.15f, 0.1f, 0.25f));
    // A flutter 28 times a second, between 0.85 and full strength, over the whole mix.
    b.Shape([](float t) { return 1.0f - 0.15f * (0.5f + 0.5f * std::sin(2.0f * Mathf::PI * 28.0f * t)); });
    return Finish(b);
}

// Rocket launch: ignition pop, rising whoosh and a rumble.
SoundBuffer Launch() {
    SoundBuffer b(0.9f, kRate);
    b.Mix(FilteredNoise(0.9f, 0, 0.03f, 0.8f, 97, FilterKind::BandPass, [](float) { return 1500.0f; }, 1.0f), 0);
    SoundBuffer whoosh(0.9f, kRate);
    // The band climbs from 400 Hz to 2740 Hz at the end, so the whoosh seems to rise even while
    // its strength falls after 0.18 s.
    whoosh.AddNoise(0.0f, 0.9f, 1.0f, 101).Filter(FilterKind::BandPass, [](float t) { return 400.0f + 2600.0f * t; }, 1.1f);
    whoosh.Shape([](float t) { return t < 0.18f ? t / 0.18f : std::exp(-3.5f * (t - 0.18f)); });
    b.Mix(whoosh, 0, 0.9f);
    b.Mix(FilteredNoise(0.9f, 0, 0.7f, 0.6f, 103, FilterKind::LowPass, [](float) { return 260.0f; }), 0);
    b.AddTone(Sweep(Waveform::Sine, 300, 900, 0.05f, 0.6f, 0.12f, 0.1f, 0.2f));
    return Finish(b);
}

// Tesla: a buzzing arc full of sparks.
SoundBuffer Crackle() {
    const float len = 0.6f;
    SoundBuffer b(len, kRate);
    SoundBuffer buzz(len, kRate);
    Tone hum{.wave = Waveform::Square, .frequency = 100, .duration = len, .volume = 0.5f, .duty = 0.2f,
             .envelope = {0.005f, 0.1f, 0.8f, 0.15f}};
    buzz.AddTone(hum);
    // Flicker: the arc's strength jumps every 9 milliseconds.
    buzz.Shape([](float t) { return 0.3f + 0.7f * ArtNoise::Hash(static_cast<int>(t * 1000.0f) / 9, 0, 107); });
    buzz.Filter(FilterKind::BandPass, 1800, 0.8f);
    b.Mix(buzz, 0);
    SoundBuffer sparks(len, kRate);
    for (size_t i = 0; i < sparks.data().size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The threshold shrinks from 0.03 to about 0.005 at the end, so the sparks thin out.
        // Hashes in its lower half make an upward spike and the others a downward one.
        float density = 0.03f * std::exp(-3.0f * t);
        float h = ArtNoise::Hash(static_cast<int>(i), 1, 109);
        if (h < density) sparks.data()[i] = h < density * 0.5f ? 1.0f : -1.0f;
    }
    // Turns the single-sample spikes into short ringing ticks around 4200 Hz. Little of each spike
    // is left after that, hence the gain of 3 in the mix.
    sparks.Filter(FilterKind::BandPass, 4200, 2.5f);
    b.Mix(sparks, 0, 3.0f);
    // Opens over 5 ms, then falls in a straight line to 0.4 at the end.
    b.Shape([len](float t) { return std::min(1.0f, t / 0.005f) * (1.0f - 0.6f * t / len); });
    return Finish(b);
}

// Boss warning: two blasts of a low horn, the second a tone lower.
SoundBuffer Horn() {
    SoundBuffer b(1.5f, kRate);
    // Each blast is built in its own buffer, so the filter opening for one does not act on the
    // other.
    auto blast = [&](float start, float root, float length) {
        SoundBuffer h(1.5f, kRate);
        Envelope env{0.07f, 0.1f, 0.9f, 0.12f};
        // Root, fifth and octave, and a second root slightly sharp. At 110 Hz that one is 0.44 Hz
        // off, enough for a slow beating.
        for (float ratio : {1.0f, 1.5f, 2.0f, 1.004f})
            h.AddTone({.wave = Waveform::Saw, .frequency = root * ratio, .start = start, .duration = length, .volume = 0.3f, .envelope = env});
        // Opens from 350 Hz to 1650 Hz in the first 0.12 s of the blast. The inner max holds it at
        // 350 Hz before the start, which matters for the second blast at 0.75 s.
        h.Filter(FilterKind::LowPass, [start](float t) { return 350.0f + 1300.0f * std::min(1.0f, std::max(0.0f, t - start) / 0.12f); }, 1.2f);
        b.Mix(h, 0);
    };
    blast(0.0f, 110, 0.6f);
    blast(0.75f, 98, 0.7f);
    b.Reverb(0.3f, 0.07f, 0.6f);
    return Finish(b);
}

// The day display: tick, tock, then a small bell.
SoundBuffer TickChime() {
    SoundBuffer b(1.0f, kRate);
    auto knock = [&](float at, float pitch, uint32_t seed) {
        // The noise is centred above the tone, at 2520 Hz for the 1800 Hz knock, and gives it a
        // hard edge.
        b.Mix(FilteredNoise(1.0f, at, 0.025f, 0.7f, seed, FilterKind::BandPass, [pitch](float) { return pitch * 1.4f; }, 3.0f), 0);
        b.AddTone(Sweep(Waveform::Sine, pitch, pitch * 0.9f, at, 0.04f, 0.6f, 0.0005f, 0.03f));
    };
    knock(0.0f, 1800, 113);
    knock(0.24f, 1350, 127);
    // Falls 0.24 s after the second knock, the same gap as between the knocks, so the bell lands
    // on the beat.
    b.AddBell(0.48f, 1046.5f, 0.5f, 0.55f);
    b.Reverb(0.2f, 0.035f, 0.6f);
    return Finish(b);
}

// Coins: a little shower of bright pings.
SoundBuffer Jingle() {
    SoundBuffer b(0.7f, kRate);
    const std::array<float, 6> at{0.0f, 0.05f, 0.11f, 0.16f, 0.24f, 0.31f};
    const std::array<float, 6> pitch{2637, 3136, 2349, 3520, 2794, 3951};
    // Times and pitches are read in pairs, so both arrays need the same length. The volume falls
    // from 0.4 to 0.25 over the six pings.
    for (size_t i = 0; i < at.size(); ++i) b.AddBell(at[i], pitch[i], 0.3f, 0.4f - 0.03f * static_cast<float>(i));
    b.Mix(FilteredNoise(0.7f, 0, 0.35f, 0.15f, 131, FilterKind::HighPass, [](float) { return 6000.0f; }), 0);
    return Finish(b);
}

// Maps a sound id to its recipe. The lengths in kClipSeconds and the names in ClipName follow the
// same id order, so a new sound needs an entry in all three and a higher kLastClip. Clip checks
// the range first; for any other id this gives an empty buffer.
SoundBuffer Make(int soundDef) {
    switch (soundDef) {
        case 16: return CuteDeath();
        case 17: return GasHiss();
        case 18: return BlastLight();
        case 19: return BlastHeavy();
        case 20: return SadHouse();
        case 21: return Cork();
        case 22: return Twang();
        case 23: return Burst();
        case 24: return ZapCrack();
        case 25: return HumBeam();
        case 26: return Launch();
        case 27: return Crackle();
        case 28: return Horn();
        case 29: return TickChime();
        case 30: return Jingle();
        default: return SoundBuffer(0, kRate);
    }
}

// Two falling notes over a thud. The second starts at 0.17 s, exactly when the first has run its
// 0.14 s from 0.03 s. This sound has no id and is reached through HeartLost.
SoundBuffer HeartThud() {
    SoundBuffer b(0.42f, kRate);
    b.AddTone(Sweep(Waveform::Sine, 140, 60, 0.0f, 0.18f, 0.9f, 0.002f, 0.12f));
    b.Mix(FilteredNoise(0.42f, 0, 0.06f, 0.5f, 151, FilterKind::LowPass, [](float) { return 500.0f; }), 0);
    b.AddTone(Sweep(Waveform::Triangle, 660, 620, 0.03f, 0.14f, 0.45f, 0.004f, 0.05f));
    b.AddTone(Sweep(Waveform::Triangle, 494, 440, 0.17f, 0.22f, 0.45f, 0.004f, 0.12f));
    return Finish(b);
}

// Each effect's length in seconds (ids 16 to 30), that of the buffer its recipe above starts.
constexpr std::array<float, SoundBank::kLastClip - SoundBank::kFirstClip + 1> kClipSeconds{
    0.45f, 0.95f, 0.8f, 1.35f, 1.3f, 0.28f, 0.45f, 0.42f, 0.55f, 0.8f, 0.9f, 0.6f, 1.5f, 1.0f, 0.7f};

// Does not check the id, so callers must have tested it against kFirstClip and kLastClip, as Clip
// and SilentClip do.
const char* ClipName(int soundDef) {
    static const char* names[] = {"cute_chr_die", "gas",     "bomb1",   "bomb2", "house",     "cork_pop", "arrow", "gatling",
                                  "fire",         "plasma",  "rocket1", "tesla", "boss_near", "clock",    "coins"};
    return names[soundDef - SoundBank::kFirstClip];
}

}  // namespace

// Builds a sound on its first request and hands out the kept clip afterwards. The lock is held
// while the sound is made, so two threads never make the same one twice, but a request for any
// other id waits too. Ids outside the range give null.
AudioClipPtr SoundBank::Clip(int soundDef) {
    if (soundDef < kFirstClip || soundDef > kLastClip) return nullptr;
    static std::array<AudioClipPtr, kLastClip - kFirstClip + 1> cache;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    AudioClipPtr& clip = cache[static_cast<size_t>(soundDef - kFirstClip)];
    if (!clip) clip = Make(soundDef).ToClip(ClipName(soundDef));
    return clip;
}

// Gives a clip with the name and length of the real one but no sound in it, without running the
// recipe. Its length comes from kClipSeconds, so that table must be changed along with a recipe's
// buffer. Nothing is cached: each call makes a new clip.
AudioClipPtr SoundBank::SilentClip(int soundDef) {
    if (soundDef < kFirstClip || soundDef > kLastClip) return nullptr;
    const auto index = static_cast<size_t>(soundDef - kFirstClip);
    return SoundBuffer(kClipSeconds[index], kRate).ToClip(ClipName(soundDef));
}

// Has its own lock, so it does not wait for a sound being made in Clip.
AudioClipPtr SoundBank::HeartLost() {
    static AudioClipPtr clip;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!clip) clip = HeartThud().ToClip("heart_lost");
    return clip;
}

// The first call composes the whole loop, about 43 s of audio, before it returns, and other
// callers wait on the lock meanwhile. Later calls return the kept clip.
AudioClipPtr SoundBank::Music() {
    static AudioClipPtr music;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!music) music = MusicTrack::Compose(kSampleRate).ToClip("music");
    return music;
}

}  // namespace td
