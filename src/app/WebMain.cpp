// towerdefense in the browser (Emscripten builds; the desktop's entry is main.cpp).
//
// Init: the page's pre-run step (web/pre.js) has already mounted the browser's lasting storage
// at /data and read it back, and the packaged assets and fonts sit at /assets and /fonts. Then
// the same world, renderer, sound and first scene as the desktop, and the browser's frame
// callback takes over: each frame update (queued page events, one world step that draws,
// sound) and the browser shows it. Sound opens after the player's first press or key, which is
// when browsers let a page play. Every file write is followed by a storage sync, so progress
// survives a reload. Runs are recorded into the data folder's replays/ as on the desktop
// (app/WindowReplays.h); the replay list's "Download" hands a file to the page
// (Module.tdDownloadReplay) and "Open a file" asks the page for one (Module.tdOpenReplayFile),
// which writes it into /data and calls td_page_open_replay.
//
// The page can add `?scene=NAME&seed=S` to the address, as --scene and --seed on the desktop.
// `?scene=crowd300` (any count) is the frame benchmark's board instead of a scene: level 9 held
// at that many walkers with 20 towers firing (src/runner/Crowd.h), one fixed tick a frame, the
// frames' times kept for td_page_frame_times.
#ifdef __EMSCRIPTEN__

#include "runner/Crowd.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "app/WindowReplays.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ScreenCapture.h"
#include "engine/World.h"
#include "engine/ui/Font.h"
#include "platform/AudioOutput.h"
#include "platform/WebBackend.h"
#include "platform/WebPageApi.h"
#include "render/RenderCapture.h"
#include "render/Renderer.h"
#include "replay/ReplayMenu.h"
#include "replay/ReplayStore.h"
#include "waves/MixedWaves.h"

#include <emscripten.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace td;

namespace {

struct WebApp {
    World world;
    WebBackend backend;
    Renderer renderer;
    RenderCapture capture{renderer, world};  // game code's screenshots
    AudioOutput audio;
    std::unique_ptr<WindowReplays> runs;  // made once the world has its seed
    double last = 0;
    int64_t frames = 0;
    // The benchmark board (?scene=crowdN); when each of its frames began and how long the
    // game's part took (the world's step with its drawing, up to the GL's finish), milliseconds.
    std::unique_ptr<bench::Crowd> crowd;
    std::vector<double> frame_start, step_ms;
};

WebApp* g_app = nullptr;

void ShowOnPage(const std::string& text) {
    EM_ASM({ if (Module.tdShowMessage) Module.tdShowMessage(UTF8ToString($0)); }, text.c_str());
}

void SyncStorage(const std::string&) {
    EM_ASM({ if (Module.tdSyncStorage) Module.tdSyncStorage(); });
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (!app.backend.PollEvents()) {
        emscripten_cancel_main_loop();
        app.runs->Close();
        app.world.LoadSceneNow("empty");
        app.audio.Close();
        ShowOnPage("The game has ended. Reload the page to play again.");
        return;
    }
    if (app.backend.gestured() && !app.audio.IsOpen()) app.audio.Open();
    if (app.crowd) {
        app.crowd->Refill();
        const double start = emscripten_get_now();
        app.frame_start.push_back(start);
        app.world.Step(LevelRunner::kFrame, [&] {
            app.renderer.Render(app.world, app.backend.drawableWidth(), app.backend.drawableHeight());
        });
        glFinish();
        app.step_ms.push_back(emscripten_get_now() - start);
        ++app.frames;
        return;
    }
    double now = app.backend.Seconds();
    // Fixed ticks of the rules, as many as the browser's frame and the game speed call for.
    app.runs->Frame(now - app.last, [&] {
        app.renderer.Render(app.world, app.backend.drawableWidth(), app.backend.drawableHeight());
    });
    app.last = now;
    app.audio.Update(app.world);
    ++app.frames;
}

void DownloadReplay(const std::string& path) {
    EM_ASM({ if (Module.tdDownloadReplay) Module.tdDownloadReplay(UTF8ToString($0)); }, path.c_str());
}

void OpenReplayFile() {
    EM_ASM({ if (Module.tdOpenReplayFile) Module.tdOpenReplayFile(); });
}

// One answer buffer for the page's questions: each call's text lives until the next call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

// The page's questions (see platform/WebPageApi.h), called through Module.ccall.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* td_page_describe(const char* path) {
    if (!g_app) return Answer("{\"found\":false}");
    return Answer(WebPageApi::Describe(g_app->world, path, g_app->backend.layout()));
}

EMSCRIPTEN_KEEPALIVE const char* td_page_targets() {
    if (!g_app) return Answer("[]");
    return Answer(WebPageApi::Targets(g_app->world, g_app->backend.layout()));
}

EMSCRIPTEN_KEEPALIVE const char* td_page_world_to_client(double x, double y, double z) {
    if (!g_app) return Answer("{\"visible\":false}");
    Vector3 p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return Answer(WebPageApi::WorldToClient(g_app->world, p, g_app->backend.layout()));
}

EMSCRIPTEN_KEEPALIVE const char* td_page_scene() { return Answer(g_app ? g_app->world.activeScene() : ""); }

EMSCRIPTEN_KEEPALIVE double td_page_frames() { return g_app ? static_cast<double>(g_app->frames) : 0; }

// The benchmark board's frame times so far (?scene=crowdN), after the first `skip` frames:
// the frame time, from one frame's start to the next (the browser draws the frame's GL calls
// in its own process, so this is where their cost shows), its median and 99th percentile in
// milliseconds, and the median of the game's own part; the walkers and towers on the board,
// and the renderer's draws and triangles of the last frame (and those shown from its kept
// picture of what rests).
EMSCRIPTEN_KEEPALIVE const char* td_page_frame_times(double skip) {
    if (!g_app || !g_app->crowd) return Answer("{\"frames\":0}");
    const size_t from = std::min(size_t(std::max(skip, 0.0)), g_app->step_ms.size());
    std::vector<double> frame, step(g_app->step_ms.begin() + std::ptrdiff_t(from), g_app->step_ms.end());
    for (size_t i = from + 1; i < g_app->frame_start.size(); ++i) frame.push_back(g_app->frame_start[i] - g_app->frame_start[i - 1]);
    const RenderStats& stats = g_app->renderer.stats();
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%zu,\"median_ms\":%.1f,\"p99_ms\":%.1f,\"step_ms\":%.1f,\"walkers\":%d,"
                  "\"towers\":%d,\"draws\":%d,\"ui_draws\":%d,\"triangles\":%lld,\"kept_triangles\":%lld}",
                  frame.size(), bench::Percentile(frame, 0.5), bench::Percentile(frame, 0.99), bench::Percentile(step, 0.5),
                  g_app->crowd->monsters(), g_app->crowd->towers(), stats.draw_calls, stats.ui_draws, stats.triangles,
                  stats.kept_triangles);
    return Answer(text);
}

// Whether sound has started (after the first gesture) and how many voices play.
EMSCRIPTEN_KEEPALIVE const char* td_page_sound() {
    if (!g_app) return Answer("{\"open\":false,\"voices\":0}");
    return Answer(std::string("{\"open\":") + (g_app->audio.IsOpen() ? "true" : "false") +
                  ",\"voices\":" + std::to_string(g_app->audio.ActiveVoices()) + "}");
}

// Where the page writes a replay file the player opened (not one of the listed replays).
EMSCRIPTEN_KEEPALIVE const char* td_page_replay_inbox() { return Answer(ReplayStore::Folder() + "/opened"); }

// A replay file the page has written to `path`: kept in the replays folder and watched, or its
// reason shown in the title screen's dialog. Answers the kept path, empty when refused.
EMSCRIPTEN_KEEPALIVE const char* td_page_open_replay(const char* path) {
    std::string error;
    std::string kept = ReplayStore::Import(path, error);
    SyncStorage(kept);
    if (kept.empty()) {
        Log::Line("the opened replay cannot be played: " + error);
        ReplayMenu::ShowError(error);
    } else {
        ReplayMenu::RequestWatch(kept);
    }
    return Answer(kept);
}

}  // extern "C"

int main(int argc, char** argv) {
    // Where web/pre.js and the packaged files put things.
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("TD_ASSETS", "/assets", 1);
    Font::Register(Font::kDefault, "/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf");
    Font::Register(Font::kChinese, "/fonts/wqy-microhei.ttf");
    SetFileWriteListener(SyncStorage);

    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = ParseOptions(args, error);
    if (!opt) {
        std::fprintf(stderr, "towerdefense: %s\n", error.c_str());
        ShowOnPage("The address asks for something the game does not know: " + error);
        return 2;
    }

    MixedWaves::SwitchOnForThisRun(opt->mixed_waves);
    g_app = new WebApp();  // lives as long as the page
    WebApp& app = *g_app;
    app.world.random.Seed(opt->seed);
    app.runs = std::make_unique<WindowReplays>(app.world, true, "", opt->seed);
    ReplayMenu::SetFileActions(DownloadReplay, OpenReplayFile);
    if (!app.backend.Open(WindowOptions{}, error)) {
        std::fprintf(stderr, "towerdefense: %s\n", error.c_str());
        ShowOnPage("Sorry, " + error + ".");
        return 1;
    }
    Log::Line(app.backend.Description());
    if (!app.renderer.Init(app.backend.GlslVersionLine())) ShowOnPage("Some of the game's pictures could not be prepared.");
    // Without a graphics card the browser draws WebGL with SwiftShader, where every instance of
    // an instanced draw costs what a draw does.
    app.renderer.flat_batches = true;
    ScreenCapture::SetService(&app.capture);
    RegisterScenes(app.world);
    std::string scene = opt->scene.empty() ? DefaultScene(false) : opt->scene;
    if (int walkers = 0; std::sscanf(scene.c_str(), "crowd%d", &walkers) == 1 && walkers >= 0) {
        app.renderer.dynamic_resolution = false;  // timed at the full picture, as bench/window_bench
        app.crowd = std::make_unique<bench::Crowd>(app.world, walkers);
    } else if (!app.world.LoadSceneNow(scene)) {
        ShowOnPage("There is no scene \"" + scene + "\".");
        return 2;
    }
    app.last = app.backend.Seconds();
    // The browser calls Frame before each repaint; main returns and the page keeps running.
    emscripten_set_main_loop_arg(Frame, g_app, 0, EM_FALSE);
    return 0;
}

#endif  // __EMSCRIPTEN__
