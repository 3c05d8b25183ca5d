/*
 * Turns a run's record into text and back. The writers each return text ending in a newline, so a
 * record grows by appending: the header first, then action and progress lines, then at most one
 * end line. Reading goes the other way: LoadReplay hands the file's text to ParseReplay, which
 * splits it into lines, and ReadHeader and ReadBody then walk them through one shared Reader. The
 * first fault stops the reading and its sentence becomes the caller's error. The words and their
 * order must stay the same on both sides.
 */
#include "replay/ReplayFile.h"

#include "replay/ObjectPath.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace td {

namespace {

// ParseReplay checks this without the space that follows it in a record; ReadHeader checks it with
// the space and reads the format number after it.
constexpr const char* kMagic = "towerdefense replay";
constexpr int64_t kMaxTick = 1'000'000'000;  // far past the longest run (1000 days)

// The shortest hex form that reads back to exactly the same double, so a replay starts from the
// same clock. to_chars writes no "0x" and from_chars expects none: 4.0 becomes "1p+2". The longest
// double fits well inside 64 characters, so the error code is not looked at.
std::string Hex(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return std::string(buf, r.ptr);
}

// Splits at spaces and drops empty pieces, so "12  key Space" gives three words. A value that
// holds a space therefore cannot survive a round trip.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos) j = line.size();
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// True only if the whole word is a number: "12x", an empty word, a leading "+" and a value too big
// for T are refused, as is "-1" for an unsigned T. `out` may be changed even when this returns
// false.
template <class T>
bool Whole(const std::string& s, T& out, int base = 10) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Reads what Hex writes. `out == out` is false only for NaN, so NaN is refused here; infinity
// passes and is left to the range checks of the callers.
bool Real(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::hex);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && out == out;
}

// The limit of 1e30 lies below the largest float (about 3.4e38), so the cast cannot overflow, and
// infinity is refused with the rest.
bool Real(const std::string& s, float& out) {
    double d = 0;
    if (!Real(s, d) || d > 1e30 || d < -1e30) return false;
    out = static_cast<float>(d);
    return true;
}

bool ResultWord(const std::string& s) { return s == "won" || s == "lost" || s == "running"; }

// A cursor over the record's lines, passed from the header to the body. `at` counts from 0 and
// Fail adds 1 for the message. Fail always returns false, so a check can report and leave in one
// statement.
struct Reader {
    std::vector<std::string> lines;
    size_t at = 0;
    std::string error;

    bool Fail(const std::string& why) {
        error = "line " + std::to_string(at + 1) + ": " + why;
        return false;
    }
    // The next line's words after its key, which must be `key`.
    bool Field(const char* key, std::vector<std::string>& rest, size_t count) {
        if (at >= lines.size()) return Fail(std::string("the record is cut short before \"") + key + "\"");
        rest = Words(lines[at]);
        if (rest.empty() || rest[0] != key) return Fail(std::string("expected \"") + key + "\"");
        rest.erase(rest.begin());
        // SIZE_MAX stands for any number of values, none included; "unlocked" needs it.
        if (count != SIZE_MAX && rest.size() != count) return Fail(std::string("\"") + key + "\" has the wrong number of values");
        ++at;
        return true;
    }
};

// Takes the fields in the one order ReplayHeaderText writes them; a missing, extra or swapped line
// fails at its key. On success the reader stands at the first line after "actions".
bool ReadHeader(Reader& r, ReplayStart& s) {
    if (r.lines.empty()) return r.Fail("the file is empty");
    const std::string& first = r.lines[0];
    const std::string magic = std::string(kMagic) + " ";
    if (first.compare(0, magic.size(), magic) != 0) return r.Fail("this is not a replay of this game");
    int format = 0;
    if (!Whole(first.substr(magic.size()), format)) return r.Fail("the format number is damaged");
    // Checked before the other fields, as a record of another format may not have the same ones.
    if (format != kReplayFormat)
        return r.Fail("the replay is of format " + std::to_string(format) + ", this game reads format " +
                      std::to_string(kReplayFormat));
    r.at = 1;
    std::vector<std::string> v;
    int mixed = 0;
    if (!r.Field("game", v, 1)) return false;
    s.game_version = v[0];
    if (!r.Field("level", v, 1)) return false;
    if (!Whole(v[0], s.level) || s.level < 1 || s.level > 10) return r.Fail("the level is not 1 to 10");
    if (!r.Field("seed", v, 1)) return false;
    if (!Whole(v[0], s.seed)) return r.Fail("the seed is damaged");
    if (!r.Field("mixed_waves", v, 1)) return false;
    if (!Whole(v[0], mixed) || (mixed != 0 && mixed != 1)) return r.Fail("mixed_waves is not 0 or 1");
    s.mixed_waves = mixed == 1;
    if (!r.Field("gems", v, 1)) return false;
    if (!Whole(v[0], s.gems) || s.gems < 0) return r.Fail("the gems are damaged");
    if (!r.Field("unlocked", v, SIZE_MAX)) return false;
    if (v.size() > 200) return r.Fail("too many unlocked cards");
    s.unlocked = v;
    if (!r.Field("boot", v, 1)) return false;
    if (v[0] != "input" && v[0] != "between") return r.Fail("boot is not \"input\" or \"between\"");
    s.boot_in_input = v[0] == "input";
    if (!r.Field("clock", v, 2)) return false;
    // The upper limit also catches infinity, which Real lets through.
    if (!Real(v[0], s.time) || !Real(v[1], s.realtime) || s.time < 0 || s.realtime < 0 || s.time > 1e12 ||
        s.realtime > 1e12)
        return r.Fail("the clock is damaged");
    if (!r.Field("random", v, 4)) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!Whole(v[i], s.random[i], 16)) return r.Fail("the random state is damaged");
    // Each word may be zero by itself, but not all four together.
    if (s.random == std::array<uint64_t, 4>{}) return r.Fail("the random state is damaged");
    if (!r.Field("started", v, 1)) return false;
    s.started = v[0];
    return r.Field("actions", v, 0);
}

// Reads action, progress and end lines until the lines run out. `last` carries the highest tick so
// far from line to line, so ticks may repeat but not fall. A record without an end line is still
// accepted and leaves `out.end` empty, which is how a run that stopped early reads.
bool ReadBody(Reader& r, Replay& out) {
    int64_t last = 0;
    std::vector<std::pair<std::string, int>> segments;
    for (; r.at < r.lines.size(); ++r.at) {
        const std::vector<std::string> w = Words(r.lines[r.at]);
        if (w.empty()) return r.Fail("an empty line");
        // The end must be the last line: even a progress line after it refuses the record.
        if (out.end) return r.Fail("something follows the end of the run");
        if (w[0] == "end") {
            ReplayEnd e;
            if (w.size() != 5 || !Whole(w[1], e.tick) || !ResultWord(w[2]) || !Whole(w[3], e.day) || !Whole(w[4], e.hash, 16))
                return r.Fail("the end line is damaged");
            // `last` starts at 0, so this refuses a negative tick too. After an action at 7681 an
            // end at 7681 is fine, one at 7680 is not.
            if (e.tick < last || e.tick > kMaxTick) return r.Fail("the end comes before the last action");
            e.result = w[2];
            out.end = e;
            last = e.tick;
            out.last_day = e.day;
            continue;
        }
        int64_t tick = 0;
        // "61+" gives tick 61 with in_steps set. A lone "+" leaves an empty tick word, which Whole
        // refuses.
        const bool in_steps = !w[0].empty() && w[0].back() == '+';
        const std::string tick_word = in_steps ? w[0].substr(0, w[0].size() - 1) : w[0];
        if (w.size() < 2 || !Whole(tick_word, tick) || tick < 0 || tick > kMaxTick) return r.Fail("a line without its tick");
        if (tick < last) return r.Fail("the ticks go backwards");
        last = tick;
        ReplayAction a;
        a.tick = tick;
        a.in_steps = in_steps;
        const std::string& kind = w[1];
        if (kind == "at") {
            if (in_steps) return r.Fail("a progress line is damaged");
            int day = 0, hour = 0;
            if (w.size() != 4 || !Whole(w[2], day) || !Whole(w[3], hour) || day < 0 || hour < 0)
                return r.Fail("a progress line is damaged");
            // Progress adds no action, but its tick has already moved `last`: after "300 at 1 7"
            // an action at 299 is refused.
            out.last_day = day;
            continue;
        }
        if (kind == "key") {
            if (w.size() != 3 || w[2].size() > 32) return r.Fail("a key line is damaged");
            a.kind = ReplayAction::Kind::Key;
        } else if (kind == "floor") {
            if (w.size() != 6 || !Real(w[3], a.point.x) || !Real(w[4], a.point.y) || !Real(w[5], a.point.z))
                return r.Fail("a floor tap is damaged");
            a.kind = ReplayAction::Kind::Floor;
        } else if (kind == "button" || kind == "toggle" || kind == "listener") {
            if (w.size() != 3) return r.Fail("a click line is damaged");
            a.kind = kind == "button" ? ReplayAction::Kind::Button
                     : kind == "toggle" ? ReplayAction::Kind::Toggle
                                        : ReplayAction::Kind::Listener;
        } else {
            return r.Fail("an unknown action \"" + kind.substr(0, 40) + "\"");
        }
        // The path is parsed only to check its form; the segments are thrown away and the text
        // itself is kept in `what`. A key's name is no path and skips this.
        if (a.kind != ReplayAction::Kind::Key && !ParseObjectPath(w[2], segments)) return r.Fail("an object path is damaged");
        a.what = w[2];
        out.actions.push_back(std::move(a));
    }
    // Ticks never fall, so the last one read is also the highest, whether it came from an action,
    // a progress line or the end.
    out.last_tick = last;
    return true;
}

}  // namespace

// These words go into the record and ReadBody compares against the same ones, so a new kind has to
// be added in both places. The "?" is for a value outside the enum, and ReadBody would refuse it.
const char* ReplayActionKindName(ReplayAction::Kind kind) {
    switch (kind) {
        case ReplayAction::Kind::Button: return "button";
        case ReplayAction::Kind::Toggle: return "toggle";
        case ReplayAction::Kind::Listener: return "listener";
        case ReplayAction::Kind::Floor: return "floor";
        case ReplayAction::Kind::Key: return "key";
    }
    return "?";
}

// Writes the lines in the order ReadHeader expects. The version, the start time and each unlocked
// name must be single words, as the reader splits at spaces.
std::string ReplayHeaderText(const ReplayStart& s) {
    std::string out = std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
    out += "game " + s.game_version + "\n";
    out += "level " + std::to_string(s.level) + "\n";
    out += "seed " + std::to_string(s.seed) + "\n";
    out += std::string("mixed_waves ") + (s.mixed_waves ? "1" : "0") + "\n";
    out += "gems " + std::to_string(s.gems) + "\n";
    out += "unlocked";
    for (const std::string& u : s.unlocked) out += " " + u;
    out += std::string("\nboot ") + (s.boot_in_input ? "input" : "between") + "\n";
    out += "clock " + Hex(s.time) + " " + Hex(s.realtime) + "\n";
    // Four 16-digit words with the key, spaces, newline and closing zero take 76 characters at
    // most.
    char buf[96];
    std::snprintf(buf, sizeof buf, "random %" PRIx64 " %" PRIx64 " %" PRIx64 " %" PRIx64 "\n", s.random[0], s.random[1],
                  s.random[2], s.random[3]);
    out += buf;
    // The reader wants exactly one value here, so an empty time is written as "-" and comes back
    // as "-", not as empty.
    out += "started " + (s.started.empty() ? std::string("-") : s.started) + "\n";
    return out + "actions\n";
}

// Gives lines such as "61+ button" and the path, with the three coordinates added for a floor tap
// only. `what` must hold no space or newline, or the line would not read back.
std::string ReplayActionLine(const ReplayAction& a) {
    std::string out = std::to_string(a.tick) + (a.in_steps ? "+ " : " ") + ReplayActionKindName(a.kind) + " " + a.what;
    if (a.kind == ReplayAction::Kind::Floor) out += " " + Hex(a.point.x) + " " + Hex(a.point.y) + " " + Hex(a.point.z);
    return out + "\n";
}

std::string ReplayProgressLine(int64_t tick, int day, int hour) {
    return std::to_string(tick) + " at " + std::to_string(day) + " " + std::to_string(hour) + "\n";
}

// The hash is padded to 16 digits, 17 characters with the closing zero; the reader does not need
// the padding.
std::string ReplayEndLine(const ReplayEnd& e) {
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, e.hash);
    return "end " + std::to_string(e.tick) + " " + e.result + " " + std::to_string(e.day) + " " + hash + "\n";
}

// Checks the opening words first, so a foreign file is named as such rather than as cut short or
// binary. Nothing is returned unless both header and body read through, so a caller never sees
// half a replay.
std::optional<Replay> ParseReplay(const std::string& text, std::string& error, bool cut_tail_ok) {
    Reader r;
    if (text.empty()) {
        error = "line 1: the file is empty";
        return std::nullopt;
    }
    if (text.compare(0, std::strlen(kMagic), kMagic) != 0) {
        error = "line 1: this is not a replay of this game";
        return std::nullopt;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // With cut_tail_ok "a\nb\nc" gives the lines a and b; without it the whole text is
        // refused.
        if (nl == std::string::npos) {
            if (!cut_tail_ok) {
                error = "the record is cut short (its last line is incomplete)";
                return std::nullopt;
            }
            break;  // the write a crash cut short
        }
        r.lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // Tabs and carriage returns count as binary too, so a file saved with Windows line ends is
    // refused. The cast keeps bytes from 0x80 up, as in UTF-8 names, from looking negative.
    for (const std::string& line : r.lines)
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20) {
                error = "the record holds binary data: it is damaged";
                return std::nullopt;
            }
    Replay out;
    if (!ReadHeader(r, out.start) || !ReadBody(r, out)) {
        error = r.error;
        return std::nullopt;
    }
    return out;
}

// Opened as binary so the bytes reach ParseReplay untranslated. Its message gets the path put in
// front.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error, bool cut_tail_ok) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto replay = ParseReplay(text.str(), error, cut_tail_ok);
    if (!replay) error = path + ", " + error;
    return replay;
}

}  // namespace td
