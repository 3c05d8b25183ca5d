/*
 * Runs each drawn frame of the window down one of two paths: the live game, with a recorder hooked
 * in before each tick when there is one, or a replay that drives the same world under its own
 * controls. Title screen requests are taken first, so a replay asked for in a frame is already
 * being watched in that frame. While a viewer exists the recorder is quiet and preference writes
 * are held. StopWatching undoes both, so a way out of a replay has to pass through it.
 */
#include "app/WindowReplays.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayMenu.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "runner/ReplayResume.h"
#include "replay/ReplayStore.h"
#include "runner/ReplayViewer.h"
#include "screens/MainUIManager.h"
#include "waves/TimeManager.h"

namespace td {

WindowReplays::WindowReplays(World& world, bool record, const std::string& also, uint64_t seed) : world_(world) {
    // With neither asked for there is no recorder, so later uses check the pointer or hand on
    // null.
    if (record || !also.empty())
        recorder_ = std::make_unique<ReplayRecorder>(world, ReplayRecorder::Options{record ? ReplayStore::Folder() : "", also, seed});
}

WindowReplays::~WindowReplays() { Close(); }

void WindowReplays::Close() {
    // A second call finds neither viewer nor recorder and does nothing, which the destructor
    // relies on after an explicit Close().
    if (viewer_) StopWatching();
    recorder_.reset();
}

void WindowReplays::Frame(double real_seconds, const std::function<void()>& render) {
    if (std::optional<ReplayMenu::Request> r = ReplayMenu::TakeRequest()) {
        if (r->kind == ReplayMenu::Request::Kind::Watch)
            Watch(r->path);
        else
            Resume(r->path);
    }
    if (viewer_) return WatchFrame(real_seconds, render);
    // A continued run comes back paused: Space, as the player would press it, so the record
    // has the pause too.
    if (pause_after_resume_) Input::SetKey(Key::Space, true);
    const int ticks = StepFrame(world_, pacer_, real_seconds, [&] { if (recorder_) recorder_->BeforeTick(); }, render);
    // A drawn frame may run no tick at all. The key stays down until one has run, or the press
    // would be over before the game could see it.
    if (pause_after_resume_ && ticks > 0) {
        Input::SetKey(Key::Space, false);
        pause_after_resume_ = false;
    }
}

void WindowReplays::Resume(const std::string& path) {
    ResumedRun run;
    std::string error;
    if (!ResumeRun(world_, path, recorder_.get(), run, error)) {
        // The title screen is loaded before the dialog is asked for, so the error comes up on it.
        world_.LoadSceneNow(MainUIManager::kSceneName);
        ReplayMenu::ShowError(error);
        return;
    }
    Log::Line("continued the run of level " + std::to_string(run.level) + " at day " + std::to_string(run.day));
    pause_after_resume_ = true;
}

void WindowReplays::Watch(const std::string& path) {
    std::string error;
    std::optional<Replay> replay = LoadReplay(path, error, /*cut_tail_ok=*/true);
    if (!replay) {
        Log::Line("the replay cannot be played: " + error);
        ReplayMenu::ShowError(error);
        return;
    }
    viewer_ = std::make_unique<ReplayViewer>(world_, std::move(*replay));
    // Watching changes nothing of the player's: no record of it, nothing saved.
    if (recorder_) recorder_->SetQuiet(true);
    Prefs::HoldWrites(true);
    if (!viewer_->Start(error)) {
        // Start has failed with the recorder already quiet and writes already held, so both are
        // undone here. There are no controls yet, which StopWatching allows for.
        StopWatching();
        world_.LoadSceneNow(MainUIManager::kSceneName);
        ReplayMenu::ShowError(error);
        return;
    }
    const ReplayStart& start = viewer_->replay().start;
    controls_ = ReplayControls::Build(world_, viewer_->player().last_tick(), start.level, start.started);
}

void WindowReplays::WatchFrame(double real_seconds, const std::function<void()>& render) {
    ReplayControls* controls = controls_.get();
    // Without controls the player could neither pause nor leave, so missing ones end the watching
    // just as the back button does.
    if (!controls || controls->back_requested()) return StopWatching();
    controls->Poll();
    if (std::optional<int64_t> seek = controls->TakeSeek()) viewer_->SeekTo(*seek);
    ReplayPlayer* player = &viewer_->player();
    if (controls->paused() || player->done()) {
        // No StepFrame runs on this branch, so input handling, drawing and the closing of the
        // input frame are done by hand.
        world_.HandleInput();  // the controls still answer
        if (render) render();
        Input::NewFrame();
    } else {
        world_.time.speed = static_cast<float>(controls->speed());
        // The world's frame count and the replay's tick count differ, so the ticks left are added
        // to the current frame. At frame 500, with the player at tick 300 of 1000, the limit is
        // 500 + 700 = 1200.
        const int64_t last = world_.time.frame + (player->last_tick() - player->tick());
        StepFrame(world_, pacer_, real_seconds, [&] {
            world_.time.speed = static_cast<float>(controls->speed());  // a replayed speed click changes nothing here
            player->BeforeTick();
        }, render, last);
    }
    if (!player->failure().empty()) {
        Log::Line("the replay does not fit this game: " + player->failure());
        controls->SetPaused(true);
    }
    if (player->done() && !controls->paused()) controls->SetPaused(true);
    const MTime t = TimeManager::Instance ? TimeManager::Instance->GetTime() : MTime();
    controls->Show(player->tick(), t.day, t.hour);
}

void WindowReplays::StopWatching() {
    // The controls sit somewhere below a canvas, so the root is destroyed and the whole canvas
    // goes with them.
    if (GameObject* canvas = controls_ ? controls_->transform()->root()->gameObject() : nullptr) world_.Destroy(canvas);
    controls_ = nullptr;
    viewer_.reset();
    Prefs::HoldWrites(false);
    if (recorder_) recorder_->SetQuiet(false);
    // The replay may have left the world at a faster speed.
    world_.time.speed = 1;
    world_.LoadScene(MainUIManager::kSceneName);
}

}  // namespace td
