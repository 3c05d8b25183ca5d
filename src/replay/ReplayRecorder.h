// Writes every run that boots in a world as a replay (replay/ReplayFile.h): the start when the
// level boots, each click and key with its tick as it happens, a progress line every few
// seconds, the end when the settlement comes up. Each line is flushed as it is written, so a
// run stopped by a crash or a power cut keeps everything up to its last line.
//
//   ReplayRecorder recorder(world, {.folder = ReplayStore::Folder(), .seed = seed});
//   ... before each world.Step: recorder.BeforeTick();
#pragma once

#include "engine/ui/ClickLog.h"
#include "replay/ReplayFile.h"

#include <cstdio>
#include <string>

namespace td {

class GameObject;
class World;
struct PointerEventData;

class ReplayRecorder {
public:
    struct Options {
        std::string folder;  // a new file per run here (the last ReplayStore::kKept kept); empty: none
        std::string also;    // and the same record to this file (--record); empty: none
        uint64_t seed = 1;   // the seed the world was given, for the header
    };
    ReplayRecorder(World& world, Options options);
    // A run still going is left without its end in the folder (to be continued), and ended in
    // the --record file.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Call before every step of the world: the keys the coming tick sees, progress, the end.
    void BeforeTick();
    // Ends the record at the last step run, with the run's result as it stands.
    void Finish();
    // While quiet, boots and clicks are not recorded (a run being played again).
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    // Goes on recording the run of the record at `path` (played again to its last whole line,
    // which the file is cut back to), whose tick 0 was world frame `base_frame`.
    bool Continue(const std::string& path, int64_t base_frame, int64_t last_tick);

    bool recording() const { return recording_; }
    const std::string& path() const { return path_; }
    // Why a file could not be written (the run goes on without it).
    const std::string& error() const { return error_; }

private:
    static void OnClick(void* self, ClickLog::Kind kind, GameObject* target, const PointerEventData* e);
    void OnBoot(int level);
    void Click(ClickLog::Kind kind, GameObject* target, const PointerEventData* e);
    void Write(const std::string& line);
    void Close();
    int64_t TickNow(bool& in_steps) const;

    World& world_;
    Options options_;
    std::FILE* file_ = nullptr;
    std::FILE* also_ = nullptr;
    std::string path_;
    std::string error_;
    bool recording_ = false;
    bool quiet_ = false;
    int64_t base_frame_ = 0;
    int64_t next_progress_ = 0;
};

}  // namespace td
