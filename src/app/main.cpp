// towerdefense: parse the command line, then run headless or in a window.
//
// Windowed, top to bottom: init (world, window, renderer, sound, first scene), then each
// frame update (events, one world step that draws, sound) and draw (show the frame, or
// write the screenshot), then unload in reverse order.
#include "ads/RewardedVideoService.h"
#include "app/Options.h"
#include "app/PaceHint.h"
#include "app/Scenes.h"
#include "app/WindowReplays.h"
#include "app/Script.h"
#include "bot/BotPlayer.h"
#include "engine/Device.h"
#include "engine/FramePacer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ScreenCapture.h"
#include "engine/World.h"
#include "platform/AudioOutput.h"
#include "platform/Backend.h"
#include "render/RenderCapture.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "runner/LevelRunner.h"
#include "waves/MixedWaves.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace td;

namespace {

constexpr float kFixedFrame = FramePacer::kTick;

// One line when the machine starts to fall behind the game's ticks (the game then runs slower
// than real time), one when it catches up again.
void NoteFallingBehind(const FramePacer& pacer, bool& noted) {
    if (pacer.falling_behind() == noted) return;
    noted = pacer.falling_behind();
    Log::Line(noted ? "this machine cannot keep up: the game runs slower than real time"
                    : "the machine keeps up with the game again");
}

bool StartScene(World& world, const Options& opt) {
    RegisterScenes(world);
    std::string scene = !opt.scene.empty()           ? opt.scene
                        : opt.level_run.level > 0 ? "level" + std::to_string(opt.level_run.level)
                                                  : DefaultScene(opt.headless);
    if (world.LoadSceneNow(scene)) return true;
    std::fprintf(stderr, "towerdefense: there is no scene \"%s\"\n", scene.c_str());
    return false;
}

int RunHeadless(const Options& opt) {
    Application::SetHeadless(true);
    World world;
    world.SetDrawn(false);
    world.random.Seed(opt.seed);
    if (!StartScene(world, opt)) return 2;
    int64_t frames = opt.frames < 0 ? 600 : opt.frames;
    for (int64_t i = 0; i < frames; ++i) world.Step(kFixedFrame);
    std::printf("{\"frames\": %lld, \"time\": %.3f}\n", static_cast<long long>(frames), world.time.time);
    return 0;
}

int RunWindowed(const Options& opt) {
    // Init.
    World world;
    world.random.Seed(opt.seed);
    const bool screenshot = !opt.screenshot.empty();
    auto backend = Backend::CreateDesktop();
    WindowOptions window;
    window.width = opt.width;
    window.height = opt.height;
    window.fullscreen = opt.fullscreen;
    window.vsync = !screenshot;
    std::string error;
    if (!backend->Open(window, error)) {
        std::fprintf(stderr, "towerdefense: %s\n", error.c_str());
        return 1;
    }
    Log::Line(backend->Description());
    Renderer renderer;
    renderer.Init(backend->GlslVersionLine());
    // A screenshot is drawn at full scale: the automatic scale follows how busy the machine is,
    // and the same command must give the same picture.
    renderer.dynamic_resolution = !screenshot;
    AudioOutput audio;
    audio.Open();
    // Every run of the player's is recorded; the bot's demo and screenshots only on request.
    WindowReplays runs(world, !screenshot && !opt.level_run.bot, opt.level_run.record, opt.seed);
    // The bot's demo: the level straight away, the bot at the controls, the player's own
    // progress untouched.
    std::unique_ptr<LevelRunner> demo;
    if (opt.level_run.bot) {
        Prefs::OpenInMemory();
        RegisterScenes(world);  // the way out at the end goes through the scene "empty"
        demo = std::make_unique<LevelRunner>(world, opt.level_run.level, opt.seed);
        if (!demo->booted()) {
            std::fprintf(stderr, "towerdefense: level %d cannot be booted\n", opt.level_run.level);
            return 1;
        }
        BotPlayer::Join(world);
    } else if (!StartScene(world, opt)) {
        return 2;
    }
    if (!opt.level_run.replay.empty()) runs.Watch(opt.level_run.replay);
    RenderCapture capture(renderer, world);  // game code's screenshots
    ScreenCapture::SetService(&capture);

    // A script plays first, on fixed frames that draw nothing (the game's rules never need a
    // picture), so long waits are quick; then the frames below draw (screenshots of screens
    // that need taps to open).
    std::optional<Vector2> rest;  // where the script's "hover" left the pointer
    if (!opt.level_run.script.empty()) {
        auto frame = [&] { world.Step(kFixedFrame); };
        for (int i = 0; i < 2; ++i) frame();  // a level boots on its first frame
        ScriptRun script(frame);
        if (!script.Load(opt.level_run.script, error) || !script.Run(error)) {
            std::fprintf(stderr, "towerdefense: script %s, %s\n", opt.level_run.script.c_str(), error.c_str());
            return 1;
        }
        rest = script.hovered();
    }

    // A screenshot run steps fixed frames, so the same command gives the same picture.
    int64_t frames = opt.frames >= 0 ? opt.frames : (screenshot ? 1 : -1);
    int status = 0;
    double last = backend->Seconds();
    bool behind_noted = false;
    PaceHint pace_hint;
    for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
        // Update.
        if (!backend->PollEvents()) break;
        // A virtual display's pointer would take the place of the one the script rested.
        if (rest) Input::SetMousePosition(*rest);
        double now = backend->Seconds();
        auto render = [&] { renderer.Render(world, backend->drawableWidth(), backend->drawableHeight()); };
        // A screenshot run takes one tick a frame: the same command, the same picture.
        runs.Frame(screenshot ? kFixedFrame : now - last, render);
        last = now;
        NoteFallingBehind(runs.pacer(), behind_noted);
        pace_hint.Set(world, behind_noted);
        audio.Update(world);

        // Draw.
        if (screenshot && frame == frames - 1) {
            int w = backend->drawableWidth(), h = backend->drawableHeight();
            if (!Screenshot::WritePng(opt.screenshot, w, h, Renderer::ReadPixels(w, h))) status = 1;
        }
        backend->Present();
    }
    if (screenshot && frames == 0) {
        std::fprintf(stderr, "towerdefense: --screenshot needs at least one frame\n");
        status = 2;
    }

    // Unload.
    runs.Close();  // while the run is still there to end its --record file
    world.LoadSceneNow("empty");
    ScreenCapture::SetService(nullptr);
    renderer.Shutdown();
    audio.Close();
    backend->Close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = ParseOptions(args, error);
    if (!opt) {
        std::fprintf(stderr, "towerdefense: %s\n\n%s", error.c_str(), Usage());
        return 2;
    }
    if (opt->help) {
        std::printf("%s", Usage());
        return 0;
    }
    if (opt->version) {
        std::printf("towerdefense %s\n", TD_VERSION);
        return 0;
    }
    RewardedVideoService::SwitchOffForThisRun(opt->no_video);
    MixedWaves::SwitchOnForThisRun(opt->mixed_waves);
    if (opt->headless && (opt->level_run.level > 0 || !opt->level_run.replay.empty())) {
        HeadlessLevelOptions level = opt->level_run;
        level.seed = opt->seed;
        return RunHeadlessLevel(level);
    }
    return opt->headless ? RunHeadless(*opt) : RunWindowed(*opt);
}
