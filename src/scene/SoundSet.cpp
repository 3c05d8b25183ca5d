/*
 * Synthesises the sound effects from short lists of tones and stores each clip in its SoundManager
 * field. Sweep and Noise fill in tone descriptions, Make mixes a list into one buffer, levels it
 * and turns it into a named clip, and Build holds the recipes. Times are in seconds and pitches in
 * hertz.
 */
#include "scene/SoundSet.h"

#include "audio/SoundManager.h"
#include "engine/AudioSynth.h"

namespace td {

namespace {

// Tone::Of is given no start time, so a steady tone that begins late is also made here, with equal
// ends, as in clock and coins.
Tone Sweep(Waveform w, float from, float to, float start, float duration, float volume) {
    Tone t = Tone::Of(w, from, duration, volume);
    t.frequency_end = to;
    t.start = start;
    return t;
}

// Noise has no pitch, hence the frequency of 0; the low-pass cutoff shapes it instead. Each recipe
// passes a different seed.
Tone Noise(float start, float duration, float volume, float lowpass, uint32_t seed) {
    Tone t = Tone::Of(Waveform::Noise, 0, duration, volume);
    t.start = start;
    t.lowpass_hz = lowpass;
    t.seed = seed;
    return t;
}

AudioClipPtr Make(const char* name, float seconds, std::initializer_list<Tone> tones) {
    // The length is fixed up front, so a tone's start plus duration should stay within it: the
    // second tone of cute_chr_die ends at 0.03 + 0.15 = 0.18 of 0.3 seconds.
    AudioSynth s(seconds);
    for (const Tone& t : tones) s.Add(t);
    // Levelling follows the mixing, so tone volumes set the balance inside a clip rather than its
    // final loudness.
    return s.Normalize(0.8f).ToClip(name);
}

}  // namespace

void SoundSet::Build(SoundManager& sound) {
    sound.cute_chr_die = Make("cute_chr_die", 0.3f, {Sweep(Waveform::Sine, 900, 380, 0, 0.25f, 0.6f),
                                                     Sweep(Waveform::Triangle, 1400, 700, 0.03f, 0.15f, 0.3f)});
    sound.house = Make("house", 0.7f, {Sweep(Waveform::Sine, 120, 60, 0, 0.3f, 0.7f), Noise(0, 0.12f, 0.4f, 900, 3),
                                       Tone::Of(Waveform::Triangle, 880, 0.5f, 0.3f)});
    sound.clock = Make("clock", 0.8f, {Tone::Of(Waveform::Square, 1200, 0.03f, 0.4f),
                                       Sweep(Waveform::Square, 900, 900, 0.4f, 0.03f, 0.4f)});
    sound.boss_near = Make("boss_near", 1.5f, {Sweep(Waveform::Saw, 110, 90, 0, 1.4f, 0.5f),
                                               Sweep(Waveform::Square, 165, 135, 0.1f, 1.2f, 0.25f)});
    sound.coins = Make("coins", 0.3f, {Tone::Of(Waveform::Triangle, 1320, 0.1f, 0.4f),
                                       Sweep(Waveform::Triangle, 1760, 1760, 0.08f, 0.18f, 0.4f)});
    sound.cork_pop = Make("cork_pop", 0.2f, {Sweep(Waveform::Sine, 500, 1500, 0, 0.08f, 0.6f), Noise(0, 0.05f, 0.3f, 3000, 5)});
    sound.arrow = Make("arrow", 0.25f, {Noise(0, 0.2f, 0.4f, 5000, 7), Sweep(Waveform::Sine, 2000, 600, 0, 0.2f, 0.2f)});
    sound.gatling = Make("gatling", 0.12f, {Noise(0, 0.1f, 0.6f, 2500, 9)});
    sound.fire = Make("fire", 0.6f, {Noise(0, 0.55f, 0.6f, 1200, 11)});
    sound.plasma = Make("plasma", 0.4f, {Sweep(Waveform::Saw, 300, 1200, 0, 0.35f, 0.5f)});
    sound.rocket1 = Make("rocket1", 0.7f, {Noise(0, 0.65f, 0.6f, 1800, 13), Sweep(Waveform::Sine, 200, 500, 0, 0.6f, 0.3f)});
    sound.tesla = Make("tesla", 0.3f, {Sweep(Waveform::Square, 3000, 800, 0, 0.25f, 0.4f), Noise(0, 0.2f, 0.3f, 6000, 15)});
    sound.gas = Make("gas", 0.6f, {Noise(0, 0.55f, 0.5f, 800, 17)});
    sound.bomb1 = Make("bomb1", 0.8f, {Noise(0, 0.7f, 0.7f, 700, 19), Sweep(Waveform::Sine, 90, 35, 0, 0.6f, 0.8f)});
    // Longer and duller than bomb1: the cutoff is 500 instead of 700 and the sweep runs from 70
    // down to 30.
    sound.bomb2 = Make("bomb2", 0.9f, {Noise(0, 0.8f, 0.7f, 500, 21), Sweep(Waveform::Sine, 70, 30, 0, 0.7f, 0.8f)});
}

}  // namespace td
