/*
 * Manages the replays folder, with file names serving as the index. Names begin with a fixed-width
 * UTC stamp, so sorting them as text in Files gives newest first, and Prune, Unfinished and Import
 * all depend on that order. Entry loads a file to summarise it, and FreePath keeps new names from
 * clashing with existing ones. Which unfinished run not to offer again is kept in Prefs as a
 * single path.
 */
#include "replay/ReplayStore.h"

#include "engine/Device.h"
#include "engine/Prefs.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace td {

namespace fs = std::filesystem;

namespace {

// The replay the player chose not to continue, so it is not offered again.
constexpr const char* kSettledKey = "replay_settled";

std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    std::error_code ec;
    // The error_code overloads do not throw: a missing folder gives an empty list, and an
    // iteration error ends the listing early.
    for (fs::directory_iterator it(ReplayStore::Folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ReplayStore::kExtension) out.push_back(it->path());
    // Names start with the time of the run: newest first.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    return out;
}

std::optional<ReplayEntry> Entry(const fs::path& path) {
    std::string error;
    std::optional<Replay> r = LoadReplay(path.string(), error, true);
    if (!r) return std::nullopt;
    ReplayEntry e;
    e.path = path.string();
    e.level = r->start.level;
    e.started = r->start.started;
    e.result = r->end ? r->end->result : "unfinished";
    e.ticks = r->last_tick;
    e.day = r->last_day;
    return e;
}

// A file name in the folder from `base` ("20261225-061000-level1") no file has yet.
std::string FreePath(const std::string& base) {
    std::error_code ec;
    // The first try has no number; if "20261225-061000-level1" is taken, the next is
    // "20261225-061000-level1-2". The file is not created here, so the name stays free until the
    // caller makes it.
    for (int n = 1;; ++n) {
        fs::path p = fs::path(ReplayStore::Folder()) / (base + (n > 1 ? "-" + std::to_string(n) : "") + ReplayStore::kExtension);
        if (!fs::exists(p, ec)) return p.string();
    }
}

}  // namespace

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string ReplayStore::Folder() { return (fs::path(Device::DataDirectory()) / "replays").string(); }

std::string ReplayStore::NewPath(int level) {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) return "";
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return FreePath(std::string(stamp) + "-level" + std::to_string(level));
}

void ReplayStore::Prune(size_t keep) {
    std::vector<fs::path> files = Files();
    std::error_code ec;
    // With 23 files and keep at 20, indices 20 to 22, the oldest three, go. Files that cannot be
    // removed are passed over.
    for (size_t i = keep; i < files.size(); ++i) fs::remove(files[i], ec);
}

std::vector<ReplayEntry> ReplayStore::List() {
    std::vector<ReplayEntry> out;
    for (const fs::path& p : Files())
        if (std::optional<ReplayEntry> e = Entry(p)) out.push_back(*e);
    return out;
}

std::optional<ReplayEntry> ReplayStore::Unfinished() {
    std::vector<fs::path> files = Files();
    if (files.empty()) return std::nullopt;
    // Only the newest file is considered: if it is finished, unreadable or settled, no older run
    // is offered instead.
    std::optional<ReplayEntry> e = Entry(files.front());
    if (!e || e->result != "unfinished" || Prefs::GetString(kSettledKey) == e->path) return std::nullopt;
    return e;
}

void ReplayStore::Settle(const std::string& path) { Prefs::SetString(kSettledKey, path); }

std::string ReplayStore::Import(const std::string& from, std::string& error) {
    std::error_code ec;
    std::optional<Replay> r = LoadReplay(from, error, true);
    if (!r) {
        // The source file is used up on every path: removed here or after a failed move, otherwise
        // renamed into the folder.
        fs::remove(from, ec);
        return "";
    }
    fs::create_directories(Folder(), ec);
    // "2026-12-25T06:10:00Z" -> "20261225-061000", as the recorder names its files.
    std::string digits;
    for (char c : r->start.started)
        if (c >= '0' && c <= '9') digits += c;
    // A start time without exactly 14 digits gets a zero stamp, which sorts as the oldest and so
    // is pruned first.
    const std::string stamp = digits.size() == 14 ? digits.substr(0, 8) + "-" + digits.substr(8) : "00000000-000000";
    const std::string path = FreePath(stamp + "-level" + std::to_string(r->start.level) + "-opened");
    fs::rename(from, path, ec);
    if (ec) {
        // The message is built before the remove below, which overwrites ec.
        error = "the replay could not be kept in " + Folder() + " (" + ec.message() + ")";
        fs::remove(from, ec);
        return "";
    }
    // Settles only when this file is the newest, since Unfinished looks at no other; settling
    // regardless would overwrite the path of a run the player had declined.
    if (!r->end && Files().front() == fs::path(path)) Settle(path);
    return path;
}

}  // namespace td
