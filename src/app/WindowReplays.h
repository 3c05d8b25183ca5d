// The window's runs and replays: every run is recorded (replays/ in the data folder, and to
// --record FILE), a replay is watched with its controls (x1 to x8, pause, seeking by playing
// it again undrawn from the start), and a run stopped without its end is continued when the
// title screen's offer is taken. Each drawn frame goes through Frame().
#pragma once

#include "engine/FramePacer.h"
#include "engine/Object.h"
#include "replay/ReplayFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace td {

class ReplayControls;
class ReplayViewer;
class ReplayRecorder;
class World;

class WindowReplays {
public:
    // `record`: recording on (a new file per run in the data folder); `also`: --record FILE.
    WindowReplays(World& world, bool record, const std::string& also, uint64_t seed);
    ~WindowReplays();

    // Starts watching the replay at `path`; a record that cannot be played is told in a dialog
    // on the title screen.
    void Watch(const std::string& path);
    // One drawn frame of `real_seconds`: the title screen's requests, then the ticks.
    void Frame(double real_seconds, const std::function<void()>& render);
    const FramePacer& pacer() const { return pacer_; }
    // Stops watching and recording (before the world is torn down).
    void Close();

private:
    void Resume(const std::string& path);
    void WatchFrame(double real_seconds, const std::function<void()>& render);
    void StopWatching();

    World& world_;
    FramePacer pacer_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayViewer> viewer_;  // while a replay is watched
    Ref<ReplayControls> controls_;
    bool pause_after_resume_ = false;
};

}  // namespace td
