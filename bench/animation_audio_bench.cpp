// Cost of animation and sound: a frame of many animated monsters, one audio-output update over
// many playing sources (OpenAL Soft's null device), and synthesising one sound effect.
#include "engine/Animator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSynth.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/AudioOutput.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace td;

namespace {

// Three benchmarks of animation and sound, registered with Google Benchmark and independent of
// each other. The two frame benchmarks fill a World before their timed loop, so only World::Step
// or AudioOutput::Update is measured, while the synthesis benchmark rebuilds its sound from
// nothing in each iteration. MonsterController builds the controller that all monsters of a run
// share: its states carry the names of the clips, and the integer "animation" chooses among them
// by code, such as 18 for Walk.
AnimatorControllerPtr MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip("Idle", 1.0f, true);
    c->AddClip("Walk", 0.8f, true)->AddEvent({0.4f, "Step"});
    c->AddClip("Run", 0.5f, true)->AddEvent({0.25f, "Step"});
    c->AddClip("Attack", 0.6f, false)->AddEvent({0.3f, "Hit"});
    c->AddClip("Death", 1.2f, false);
    for (const char* s : {"Idle", "Walk", "Run", "Attack", "Death"}) c->AddState(s);
    c->MapInteger("animation", 1, "Idle");
    c->MapInteger("animation", 18, "Walk");
    c->MapInteger("animation", 15, "Run");
    c->MapInteger("animation", 11, "Attack");
    c->MapInteger("animation", 6, "Death");
    c->AddExit("Attack", "Idle");
    return c;
}

// Walking monsters, every tenth switching between walk and run each second.
void BM_AnimatedMonstersFrame(benchmark::State& state) {
    World w;
    auto controller = MonsterController();
    std::vector<Animator*> anims;
    int steps = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = w.CreateObject("model")->AddComponent<Animator>(controller);
        a->SetInteger("animation", 18);
        a->AddEventListener([&steps](const AnimationEvent&) { ++steps; });
        anims.push_back(a);
    }
    int64_t frame = 0;
    for (auto _ : state) {
        // The count rises before the test, so the first switch comes at frame 60, one second into
        // steps of 1/60 s. There 60 % 120 is not zero and every tenth monster gets 15 (Run); at
        // frame 120 the remainder is 0 and it gets 18 (Walk) again.
        if (++frame % 60 == 0)
            for (size_t i = 0; i < anims.size(); i += 10) anims[i]->SetInteger("animation", frame % 120 ? 15 : 18);
        w.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedMonstersFrame)->Arg(100)->Arg(1000);

// Positional effects playing at once, brought in line with OpenAL once per frame.
void BM_AudioOutputUpdate(benchmark::State& state) {
    // The last argument 0 keeps a driver the caller has already chosen. This has to come before
    // out.Open() below, which looks for the device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetQuiet(true);
    World w;
    w.CreateObject("camera")->AddComponent<AudioListener>();
    AudioSynth synth(2.0f);
    synth.Add(Tone::Of(Waveform::Square, 220, 2.0f));
    AudioClipPtr clip = synth.ToClip("hum");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = w.CreateObject("emitter");
        // Lays the emitters out in rows of 19 by integer division: number 20 stands at (1, 0, 1).
        // With 200 of them the grid reaches x = 18 and z = 10, further than the max_distance of 7.
        o->transform()->SetPosition(Vector3(i % 19, 0, i / 19));
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatial_blend = 1;
        s->min_distance = 5;
        s->max_distance = 7;
        sources.push_back(s);
    }
    w.Step(1.0f / 60.0f);
    for (auto* s : sources) s->Play();
    AudioOutput out;
    if (!out.Open()) {
        state.SkipWithError("no OpenAL device (set ALSOFT_DRIVERS=null)");
        return;
    }
    // The world is not stepped here, so the figure holds the update of the output alone, over
    // sources that neither move nor change.
    for (auto _ : state) out.Update(w);
    state.counters["voices"] = static_cast<double>(out.ActiveVoices());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioOutputUpdate)->Arg(20)->Arg(200);

// One explosion: filtered noise over a falling thump, normalised into a clip.
void BM_SynthesiseExplosion(benchmark::State& state) {
    for (auto _ : state) {
        AudioSynth boom(0.6f);
        Tone rumble = Tone::Of(Waveform::Noise, 0, 0.6f);
        rumble.lowpass_hz = 900;
        Tone thump = Tone::Of(Waveform::Sine, 90, 0.4f);
        thump.frequency_end = 40;
        boom.Add(rumble).Add(thump).Normalize();
        benchmark::DoNotOptimize(boom.ToClip("bomb1"));
    }
}
BENCHMARK(BM_SynthesiseExplosion);

}  // namespace

BENCHMARK_MAIN();
