/*
 * Keeps string preferences in a map backed by one JSON file, and provides the file helpers that
 * does this with. The store opens itself at first use through Opened, unless Open or OpenInMemory
 * has set it up before. A change goes into the map and then through Write, which rewrites the
 * whole file unless the store is in memory or held. WriteFileAtomic reports each finished write to
 * the listener. The store and the listener are plain statics without a lock.
 */
#include "engine/Prefs.h"

#include "engine/Device.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace td {

namespace {

struct Store {
    std::map<std::string, std::string> values;
    std::string path;
    bool opened = false;
    bool in_memory = false;
    bool writable = true;
    // Limits the log to one line per opened store, even if writing recovers and fails again.
    bool warned = false;
    bool held = false;  // changes stay in memory until released (then dropped)
};

Store& S() {
    static Store s;
    return s;
}

void Load(Store& s) {
    s.values.clear();
    std::string text;
    if (!ReadFile(s.path, text)) return;  // no store yet
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        // A value that is not text is kept as its JSON text: its reader sees something it
        // cannot read (and keeps it aside) instead of nothing at all.
        for (auto& [k, v] : j.items()) s.values[k] = v.is_string() ? v.get<std::string>() : v.dump();
    } catch (const std::exception&) {
        // Keep the damaged file for inspection rather than overwrite it on the next write.
        std::string aside = s.path + ".bad";
        // Moving the file away leaves its path free, so the next Write creates a new file there.
        std::rename(s.path.c_str(), aside.c_str());
        Log::Line("preferences at " + s.path + " could not be read; kept as " + aside + ", starting fresh");
        s.values.clear();
    }
}

Store& Opened() {
    Store& s = S();
    if (!s.opened) {
        s.opened = true;
        s.path = Device::DataDirectory() + "/prefs.json";
        Load(s);
    }
    return s;
}

void Write(Store& s) {
    if (s.in_memory || s.held) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) j[k] = v;
    if (WriteFileAtomic(s.path, j.dump(1))) {
        s.writable = true;
        return;
    }
    s.writable = false;
    if (!s.warned) {
        s.warned = true;
        // errno is still that of the failed step, because WriteFileAtomic restores it after
        // cleaning up.
        Log::Line("cannot write preferences to " + s.path + " (" + std::strerror(errno) +
                  "); progress will not be saved");
    }
}

void (*g_write_listener)(const std::string&) = nullptr;

}  // namespace

void SetFileWriteListener(void (*listener)(const std::string& path)) { g_write_listener = listener; }

void NoteFileWritten(const std::string& path) {
    if (g_write_listener) g_write_listener(path);
}

// `out` is untouched when the file cannot be opened, but may hold part of the contents when a read
// fails midway.
bool ReadFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFileAtomic(const std::string& path, const std::string& data) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            // close and unlink may change errno, so the cause is saved for the caller's message.
            int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = e;
            return false;
        }
        // write may take fewer bytes than asked, so the loop carries on from where it stopped.
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return false;
    }
    // The rename comes after the flush, so the final name goes from the complete old contents to
    // the complete new ones.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return false;
    }
    NoteFileWritten(path);
    return true;
}

std::string Prefs::GetString(const std::string& key) {
    auto& v = Opened().values;
    auto it = v.find(key);
    return it == v.end() ? std::string() : it->second;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store& s = Opened();
    auto it = s.values.find(key);
    // An unchanged value skips the disk only while the last write succeeded; after a failure,
    // setting the same value tries again.
    if (it != s.values.end() && it->second == value && s.writable) return;
    s.values[key] = value;
    Write(s);
}

bool Prefs::HasKey(const std::string& key) { return Opened().values.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
    Store& s = Opened();
    // erase returns how many entries went, so deleting an absent key writes nothing.
    if (s.values.erase(key)) Write(s);
}

void Prefs::DeleteAll() {
    Store& s = Opened();
    s.values.clear();
    Write(s);
}

bool Prefs::Writable() { return Opened().writable; }

void Prefs::Open(const std::string& path) {
    Store& s = S();
    // A new Store also resets the held, warned and writable flags, so opening ends any hold.
    s = Store{};
    s.opened = true;
    s.path = path;
    Load(s);
}

void Prefs::OpenInMemory() {
    Store& s = S();
    s = Store{};
    s.opened = true;
    s.in_memory = true;
}

const std::string& Prefs::Path() { return Opened().path; }

void Prefs::HoldWrites(bool hold) {
    Store& s = Opened();
    // Holds are not counted: after two calls with true, one with false releases.
    if (s.held == hold) return;
    s.held = hold;
    // What was changed meanwhile is dropped: the store reads as the file says again.
    if (!hold && !s.in_memory) Open(std::string(s.path));  // a copy: Open starts a new store
}

}  // namespace td
