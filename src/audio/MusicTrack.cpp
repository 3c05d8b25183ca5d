#include "audio/MusicTrack.h"

#include "engine/Math.h"

#include <cmath>
#include <vector>

namespace td {

namespace {

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Note {
    int pitch;     // MIDI note
    float beat;    // start, in beats from the loop's start
    float length;  // beats
};

// Two bars per chord: F, Dm, Bb, C, F, Am, Bb, Csus4-C. Voiced low and close, sevenths added
// for warmth.
struct Chord {
    int root;                 // bass note
    std::vector<int> voices;  // pad notes
};
const std::vector<Chord>& Chords() {
    static const std::vector<Chord> chords = {
        {41, {53, 57, 60, 64}},  // Fmaj7
        {38, {50, 53, 57, 60}},  // Dm7
        {46, {50, 53, 57, 58}},  // Bbmaj7
        {36, {52, 55, 60, 62}},  // C add9
        {41, {53, 57, 60, 64}},  // Fmaj7
        {45, {52, 55, 57, 60}},  // Am7
        {46, {50, 53, 57, 58}},  // Bbmaj7
        {36, {53, 55, 60, 62}},  // Csus4 (resolves in the second bar)
    };
    return chords;
}

// The tune: four-bar phrases that answer each other, with room to breathe in the third.
const std::vector<Note>& Melody() {
    static const std::vector<Note> tune = {
        {72, 0, 1},     {69, 1, 0.5f},  {72, 1.5f, 0.5f}, {74, 2, 1},     {72, 3, 1},     {69, 4, 1.5f},  {67, 5.5f, 0.5f},
        {65, 6, 2},     {69, 8, 1},     {74, 9, 1},       {77, 10, 1.5f}, {76, 11.5f, 0.5f}, {74, 12, 1},  {72, 13, 1},
        {69, 14, 2},    {70, 16, 1},    {74, 17, 1},      {77, 18, 1},    {74, 19, 1},    {72, 20, 1.5f}, {70, 21.5f, 0.5f},
        {69, 22, 2},    {67, 24, 1},    {72, 25, 1},      {76, 26, 1.5f}, {74, 27.5f, 0.5f}, {72, 28, 2},  {67, 30, 2},
        {77, 32, 0.5f}, {72, 32.5f, 0.5f}, {69, 33, 1},   {72, 34, 1},    {77, 35, 1},    {76, 36, 1},    {72, 37, 1},
        {76, 40, 1},    {72, 41, 1},    {69, 42, 1},      {72, 43, 0.5f}, {74, 43.5f, 0.5f}, {76, 44, 2},
        {74, 48, 1},    {77, 49, 1},    {74, 50, 0.5f},   {72, 50.5f, 0.5f}, {70, 51, 1},  {69, 52, 1},    {70, 53, 1},
        {72, 54, 2},    {77, 56, 1},    {76, 57, 1},      {74, 58, 1},    {72, 59, 1},    {67, 60, 1},    {69, 61, 1},
        {67, 62, 2},
    };
    return tune;
}

// Renders into a buffer a few seconds longer than the loop, then folds the overhang onto the
// start: a note that rings across the loop point continues into the first bar.
SoundBuffer Folded(const SoundBuffer& long_buffer, float loop) {
    SoundBuffer out(loop, long_buffer.rate());
    out.Mix(long_buffer, 0, 1, true);
    return out;
}

SoundBuffer Pad(float loop, float beat, int rate) {
    SoundBuffer b(loop + 3, rate);
    const auto& chords = Chords();
    for (size_t c = 0; c < chords.size(); ++c) {
        float start = static_cast<float>(c) * 8 * beat;
        float length = 8 * beat + 0.8f;
        std::vector<int> voices = chords[c].voices;
        for (size_t v = 0; v < voices.size(); ++v) {
            // The last chord resolves its suspension (F to E) halfway through.
            bool sus = c + 1 == chords.size() && voices[v] == 53;
            for (float detune : {0.997f, 1.003f}) {
                Tone t{.wave = Waveform::Triangle, .frequency = Midi(voices[v]) * detune, .start = start,
                       .duration = sus ? 4 * beat + 0.3f : length, .volume = 0.09f,
                       .envelope = {0.6f, 0.5f, 0.85f, 0.8f}};
                b.AddTone(t);
            }
            if (sus) {
                Tone t{.wave = Waveform::Triangle, .frequency = Midi(52), .start = start + 4 * beat,
                       .duration = 4 * beat + 0.8f, .volume = 0.16f, .envelope = {0.4f, 0.5f, 0.85f, 0.8f}};
                b.AddTone(t);
            }
        }
    }
    b.Filter(FilterKind::LowPass, 1100, 0.6f);
    return Folded(b, loop);
}

SoundBuffer Bass(float loop, float beat, int rate) {
    SoundBuffer b(loop + 3, rate);
    const auto& chords = Chords();
    for (size_t c = 0; c < chords.size(); ++c)
        for (int bar = 0; bar < 2; ++bar) {
            float at = (static_cast<float>(c) * 8 + static_cast<float>(bar) * 4) * beat;
            float root = Midi(chords[c].root);
            b.AddPluck(at, root, 1.4f, 0.5f, 0.25f);
            b.AddPluck(at + 2.5f * beat, root * 1.5f, 0.9f, 0.3f, 0.25f);  // the fifth, off the beat
        }
    b.Filter(FilterKind::LowPass, 700);
    return Folded(b, loop);
}

SoundBuffer Lead(float loop, float beat, int rate) {
    SoundBuffer b(loop + 3, rate);
    for (const Note& n : Melody()) {
        float at = n.beat * beat;
        b.AddPluck(at, Midi(n.pitch), n.length * beat + 0.5f, 0.45f, 0.45f);
        b.AddBell(at, Midi(n.pitch + 12), 0.7f, 0.05f);
    }
    b.Filter(FilterKind::LowPass, 3500);
    return Folded(b, loop);
}

SoundBuffer Drums(float loop, float beat, int rate) {
    SoundBuffer b(loop + 1, rate);
    int beats = MusicTrack::kBars * MusicTrack::kBeatsPerBar;
    for (int i = 0; i < beats; ++i) {
        float at = static_cast<float>(i) * beat;
        if (i % 2 == 0) {
            Tone kick{.wave = Waveform::Sine, .frequency = 105, .frequency_end = 45, .start = at, .duration = 0.2f,
                      .volume = 0.5f, .envelope = {0.002f, 0.08f, 0.4f, 0.08f}};
            b.AddTone(kick);
        } else {
            SoundBuffer rim(0.05f, rate);
            rim.AddNoise(0, 0.04f, 0.22f, 200u + static_cast<uint32_t>(i)).Filter(FilterKind::BandPass, 1900, 1.5f);
            b.Mix(rim, at);
        }
        // A soft shaker on every off-beat, stronger on the "and" of two and four.
        SoundBuffer shaker(0.07f, rate);
        shaker.AddNoise(0, 0.06f, i % 2 ? 0.1f : 0.06f, 400u + static_cast<uint32_t>(i)).Filter(FilterKind::HighPass, 6500);
        b.Mix(shaker, at + 0.5f * beat);
    }
    return Folded(b, loop);
}

}  // namespace

SoundBuffer MusicTrack::Compose(int sampleRate) {
    float loop = LoopSeconds();
    float beat = 60.0f / kBeatsPerMinute;
    SoundBuffer dry(loop, sampleRate);
    dry.Mix(Pad(loop, beat, sampleRate), 0, 1.0f);
    dry.Mix(Bass(loop, beat, sampleRate), 0, 0.8f);
    dry.Mix(Lead(loop, beat, sampleRate), 0, 0.9f);
    dry.Mix(Drums(loop, beat, sampleRate), 0, 0.6f);

    // The echo of the loop's end must sound in its beginning: play the loop twice through the
    // room and keep the second pass.
    SoundBuffer twice(2 * loop, sampleRate);
    twice.Mix(dry, 0).Mix(dry, loop);
    twice.Reverb(0.35f, 0.055f, 0.72f).Filter(FilterKind::HighPass, 30);  // no drift off zero
    SoundBuffer out(loop, sampleRate);
    size_t n = out.data().size();
    for (size_t i = 0; i < n && n + i < twice.data().size(); ++i) out.data()[i] = twice.data()[n + i];
    out.Normalize(0.8f);
    return out;
}

}  // namespace td
