/*
 * Turns a live run into replay text while it is played. The constructor hooks into ClickLog and
 * GameBoot: a boot opens the files and writes the header, and clicks then arrive through OnClick
 * with the tick from TickNow. BeforeTick, called between steps, adds keys and progress lines and
 * ends the record when the settlement shows or the scene is about to change. Everything goes
 * through Write to up to two files, and Finish adds the end line and closes them. base_frame_ is
 * the world frame of tick 0, so both it and the files must be set before anything is written.
 */
#include "replay/ReplayRecorder.h"

#include "board/GameBoot.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "replay/ObjectPath.h"
#include "replay/ReplayStore.h"
#include "replay/RunCheck.h"
#include "screens/GameSettlement.h"
#include "waves/MixedWaves.h"
#include "waves/TimeManager.h"

namespace td {

namespace {

// A progress line every five seconds of ticks: what a resumed run can count on at least.
constexpr int64_t kProgressEvery = 300;

ReplayAction::Kind KindOf(ClickLog::Kind k) {
    switch (k) {
        case ClickLog::Kind::Button: return ReplayAction::Kind::Button;
        case ClickLog::Kind::Toggle: return ReplayAction::Kind::Toggle;
        case ClickLog::Kind::Listener: return ReplayAction::Kind::Listener;
        case ClickLog::Kind::Floor: return ReplayAction::Kind::Floor;
    }
    return ReplayAction::Kind::Button;
}

// The save record's flags that are set: the cards and levels the run starts with.
std::vector<std::string> Unlocked(SaveJson& save) {
    std::vector<std::string> out;
    SaveJson::VisitMembers(save, [&](const char* name, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
            if (field) out.emplace_back(name);
    });
    return out;
}

int Day() { return TimeManager::Instance ? TimeManager::Instance->GetDay() : 1; }
int Hour() { return TimeManager::Instance ? TimeManager::Instance->GetHour() : 0; }

}  // namespace

ReplayRecorder::ReplayRecorder(World& world, Options options) : world_(world), options_(std::move(options)) {
    // Both hooks are global and hold this recorder's address, so the destructor has to clear them;
    // a second recorder would take before_boot away from the first.
    ClickLog::SetObserver(&ReplayRecorder::OnClick, this);
    GameBoot::before_boot = [this](int level) { OnBoot(level); };
}

ReplayRecorder::~ReplayRecorder() {
    ClickLog::SetObserver(nullptr, nullptr);
    GameBoot::before_boot = nullptr;
    // The folder's record keeps no end, so the run can be continued; the file asked for with
    // --record gets one, so it can be checked to its last tick.
    if (recording_ && file_) {
        // With file_ null, the Finish below writes its end line to also_ alone. Finish still reads
        // the world, which must therefore outlive the recorder.
        std::fclose(file_);
        file_ = nullptr;
    }
    Finish();
}

void ReplayRecorder::OnClick(void* self, ClickLog::Kind kind, GameObject* target, const PointerEventData* e) {
    static_cast<ReplayRecorder*>(self)->Click(kind, target, e);
}

int64_t ReplayRecorder::TickNow(bool& in_steps) const {
    in_steps = world_.stepping() && !world_.handling_input();
    // Between two frames an action comes before the next one's steps: its input phase.
    return world_.time.frame + (world_.stepping() ? 0 : 1) - base_frame_;
}

void ReplayRecorder::Click(ClickLog::Kind kind, GameObject* target, const PointerEventData* e) {
    if (!recording_ || quiet_ || !target) return;
    ReplayAction a;
    a.kind = KindOf(kind);
    a.tick = TickNow(a.in_steps);
    a.what = ObjectPath(target);
    // Only floor clicks depend on where they landed; the other kinds are replayed from the object
    // path alone.
    if (kind == ClickLog::Kind::Floor && e) a.point = e->pointerPressRaycast.worldPosition;
    Write(ReplayActionLine(a));
}

void ReplayRecorder::OnBoot(int level) {
    if (quiet_) return;
    // Closes the previous run's files before file_ and also_ are overwritten below.
    if (recording_) Finish();
    ReplayStart s;
    s.game_version = TD_VERSION;
    s.level = level;
    s.seed = options_.seed;
    s.mixed_waves = MixedWaves::Enabled();
    // Gems, flags, clock and random state are taken before the boot can change them, because
    // ReplayPlayer::ApplyStart puts them back just before it boots.
    if (GameState* gs = GameState::Instance.get()) {
        s.gems = gs->saveJson.gem;
        s.unlocked = Unlocked(gs->saveJson);
    }
    s.boot_in_input = world_.stepping() && world_.handling_input();
    if (world_.stepping() && !s.boot_in_input) Log::Line("replay: this run booted during a frame's steps; its replay may not match");
    s.time = world_.time.time;
    s.realtime = world_.time.realtime;
    s.random = world_.random.State();
    s.started = UtcNow();
    base_frame_ = world_.time.frame;
    next_progress_ = kProgressEvery;
    const std::string header = ReplayHeaderText(s);
    if (!options_.folder.empty()) {
        path_ = ReplayStore::NewPath(level);
        file_ = path_.empty() ? nullptr : std::fopen(path_.c_str(), "wb");
        if (!file_ && error_.empty()) error_ = "cannot write a replay in " + ReplayStore::Folder();
        // Runs after the new file is opened, so that file counts among those kept.
        ReplayStore::Prune();
    }
    if (!options_.also.empty()) {
        // The path is the same for each boot and "wb" truncates, so this file holds only the
        // latest run.
        also_ = std::fopen(options_.also.c_str(), "wb");
        if (!also_) error_ = "cannot write the replay " + options_.also;
    }
    if (!error_.empty()) Log::Line(error_);
    // Set even when no file could be opened; Write then skips the null files and the game goes on.
    recording_ = true;
    Write(header);
}

void ReplayRecorder::BeforeTick() {
    if (!recording_ || quiet_) return;
    // The tick about to run; tick - 1 is the last one completed, which is what a progress line
    // reports.
    const int64_t tick = world_.time.frame + 1 - base_frame_;
    // The settlement ends a run; so does leaving the game scene some other way (the record then
    // ends at the last tick the run was there).
    if (GameSettlement* end = GameSettlement::Instance.get(); (end && end->IsShown()) || world_.SceneChangePending()) {
        Finish();
        return;
    }
    if (tick - 1 >= next_progress_) {
        Write(ReplayProgressLine(tick - 1, Day(), Hour()));
        // Counted from the tick just written: a line at tick 300 puts the next at 600.
        next_progress_ = tick - 1 + kProgressEvery;
    }
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) {
            ReplayAction a;
            a.kind = ReplayAction::Kind::Key;
            a.tick = tick;
            a.what = Input::KeyName(static_cast<Key>(k));
            Write(ReplayActionLine(a));
        }
}

bool ReplayRecorder::Continue(const std::string& path, int64_t base_frame, int64_t last_tick) {
    if (recording_) Finish();
    std::string text;
    if (!ReadFile(path, text)) return false;
    // "a\nb\npar" is cut to "a\nb\n". Without any newline rfind gives npos, which wraps to 0 when
    // 1 is added, and the whole text is erased.
    text.erase(text.rfind('\n') + 1);  // a line a crash cut short
    // The trimmed text must be in place before the file is opened for appending, or new lines
    // would join the broken one.
    if (!WriteFileAtomic(path, text) || !(file_ = std::fopen(path.c_str(), "ab"))) {
        error_ = "cannot write the replay " + path;
        return false;
    }
    path_ = path;
    base_frame_ = base_frame;
    next_progress_ = last_tick + kProgressEvery;
    recording_ = true;
    return true;
}

void ReplayRecorder::Finish() {
    // Makes repeated calls harmless, so the destructor can call this after BeforeTick has already
    // ended the run.
    if (!recording_) return;
    ReplayEnd e;
    e.tick = world_.time.frame - base_frame_;
    e.result = RunCheck::Result();
    e.day = Day();
    e.hash = RunCheck::StateHash();
    Write(ReplayEndLine(e));
    Close();
}

void ReplayRecorder::Write(const std::string& line) {
    for (std::FILE* f : {file_, also_}) {
        if (!f) continue;
        // fputs adds no newline, so each line has to bring its own.
        std::fputs(line.c_str(), f);
        std::fflush(f);
    }
    if (file_) NoteFileWritten(path_);
}

void ReplayRecorder::Close() {
    // Goes through pointers to the members so that they are nulled, which keeps a later Write or
    // Close off a closed file.
    for (std::FILE** f : {&file_, &also_})
        if (*f) {
            std::fclose(*f);
            *f = nullptr;
        }
    recording_ = false;
}

}  // namespace td
