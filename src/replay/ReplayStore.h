// The replays folder: `replays/` in the game's data folder, one file per run, named by the
// time it started, the newest kReplaysKept kept.
#pragma once

#include "replay/ReplayFile.h"

#include <optional>
#include <string>
#include <vector>

namespace td {

struct ReplayEntry {
    std::string path;
    int level = 0;
    std::string started;  // UTC, ISO 8601
    std::string result;   // "won", "lost", "running"; "unfinished" without an end
    int64_t ticks = 0;
    int day = 1;
};

class ReplayStore {
public:
    static constexpr size_t kReplaysKept = 20;
    static constexpr const char* kExtension = ".tdreplay";

    static std::string Folder();
    // A new file name for a run of `level` started now (the folder made if needed); empty
    // when the folder cannot be made.
    static std::string NewPath(int level);
    // Removes all but the newest `keep` replays.
    static void Prune(size_t keep = kReplaysKept);
    // The readable replays, newest first; damaged ones are left out.
    static std::vector<ReplayEntry> List();
    // The newest replay, when it is of a run stopped without its end (a crash, a closed
    // window): the run to offer to continue.
    static std::optional<ReplayEntry> Unfinished();
    // Marks a replay as not to be offered again (the player declined or it was continued).
    static void Settle(const std::string& path);
    // Takes the replay file at `from` (one the player opened from elsewhere) into the folder,
    // named by the time its run started, and returns its new path; a file that cannot be
    // played is removed and its reason left in `error`. An opened run without its end is
    // there to watch, not to be offered to continue.
    static std::string Import(const std::string& from, std::string& error);
};

// Now in UTC, ISO 8601 ("2026-12-25T06:10:00Z").
std::string UtcNow();

}  // namespace td
