/*
 * Turns the argument list into an Options value, or into nothing with one error text. A first pass
 * reads the arguments one by one and hands those of a level run to ParseHeadlessLevelOption. Only
 * when all are read do the checks on combinations run, because options may come in any order. The
 * help text takes its list of script commands from the script code itself.
 */
#include "app/Options.h"

#include "app/Script.h"

#include <charconv>

namespace td {

namespace {
// Accepts only text that is a number from end to end: "12" passes, while "12a", "+5" and an empty
// text fail. Negative numbers pass here, so callers refuse them where they make no sense.
bool ToInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Options given where they cannot do anything: one clear error rather than silence. (A
// default --report json counts as not given.)
bool RefuseWhatCannotApply(const Options& o, const std::vector<std::string>& args, std::string& error) {
    // Searches the raw arguments because the parsed options cannot tell: level_run.report holds
    // "json" whether or not it was given.
    auto given = [&](const char* name) {
        for (const std::string& a : args)
            if (a == name) return true;
        return false;
    };
    // Only headless counts as a level run here. A level played in the window may therefore be
    // combined with --frames, but not with --days or --report.
    const bool level_run = o.headless && (o.level_run.level > 0 || !o.level_run.replay.empty());  // a replay plays its level
    if (given("--days") && !level_run) error = "--days needs --headless and --level";
    else if (given("--report") && !level_run) error = "--report needs --headless and --level";
    else if (!o.screenshot.empty() && o.headless) error = "--screenshot needs a window (not --headless)";
    else if (o.frames >= 0 && level_run) error = "--frames does not apply to a level run (it ends with the level, or use --days)";
    else if (o.level_run.level > 0 && !o.scene.empty()) error = "--level and --scene both choose where to start; give one";
    // The error text doubles as the verdict, so it must be empty on entry; a text left from an
    // earlier call would refuse good options. The chain above stops at the first conflict, so one
    // message is reported at a time.
    return error.empty();
}

// --replay plays a record's own level and actions: nothing else may choose them.
bool ReplayOptionsFit(const Options& o, std::string& error) {
    const HeadlessLevelOptions& r = o.level_run;
    if (r.replay.empty()) return true;
    // The defaults show what was not given: level 0 and days -1. That is why --days 0 counts as
    // given and is refused here.
    if (r.level > 0 || r.bot || !r.script.empty() || r.days >= 0 || !r.record.empty()) {
        error = "--replay plays the recorded level and actions: it takes no --level, --days, --bot, --script or --record";
        return false;
    }
    return true;
}

}  // namespace

const char* Usage() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const std::string text = std::string(
           "Usage: towerdefense [options]\n"
           "\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           run without a window or sound, on fixed 1/60 s frames\n"
           "  --frames N           stop after N frames\n"
           "  --seed S             seed of the game's random numbers (default 1)\n"
           "  --fullscreen         start in full screen\n"
           "  --size WxH           window size in pixels (default 1136x640)\n"
           "  --screenshot FILE    render the frames given by --frames (default 1), write the last\n"
           "                       as PNG, exit\n"
           "  --no-video           no rewarded videos in this run (a lost run goes straight to its\n"
           "                       settlement)\n"
           "  --mixed-waves        mixed waves in this run: special monsters in the later levels and a\n"
           "                       pumpkin patch on the endless level (not kept)\n"
           "  --scene NAME         start in that scene (\"test\": a small scene to check the look)\n"
           "  --level N            start level N (1-10) at once; with --headless, play it with nobody\n"
           "                       at the controls and report its outcome\n"
           "  --days D             with --headless --level: stop the level run after D in-game days\n"
           "  --report json        with --headless --level: print the outcome as one JSON object (the\n"
           "                       default)\n"
           "  --script FILE        play the commands of FILE (those below, one per line, # starts a\n"
           "                       comment) on the level of --level, or in the window on the scene it\n"
           "                       starts in\n"
           "  --bot                with --level: the bot plays the level (headless, or in the window at a\n"
           "                       person's pace, as a demo)\n"
           "  --record FILE        also write the run's replay to FILE (every run is kept in the data\n"
           "                       folder's replays/ too)\n"
           "  --replay FILE        play a replay: headless, to its end with the same report; in the\n"
           "                       window, to watch, x1 to x8, with pause and a seek bar\n") +
        "\nScript commands:\n" + ScriptHelp(2);
    return text.c_str();
}

// On failure the options read so far are dropped. --help and --version only set a flag and reading
// goes on, so a bad option after them still fails the whole line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, even one that starts with dashes. It moves i onto
        // the value, so the loop's own increment goes on to the next option. The reference a was
        // bound before that and still names the option in error messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-video") {
            o.no_video = true;
        } else if (a == "--mixed-waves") {
            o.mixed_waves = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Negative counts are refused because -1 in frames means no limit. 0 is accepted.
            if (!ToInt(v, n) || n < 0) {
                error = "--frames takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The sign must be checked before the cast, which would turn -1 into a huge unsigned
            // seed.
            if (!ToInt(v, n) || n < 0) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            int64_t w = 0, h = 0;
            // For "800x600" the x is at 3, which leaves "800" and "600" to parse. The test for a
            // missing x comes first, since the substr calls rely on its position. The upper limits
            // also keep the casts to int exact.
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 320 ||
                h < 200 || w > 16384 || h > 16384) {
                error = "--size takes WIDTHxHEIGHT, at least 320x200, not \"" + v + "\"";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (int used = ParseHeadlessLevelOption(args, i, o.level_run, error); used != 0) {
            if (used < 0) return std::nullopt;
            // The loop adds one itself: "--level 3" uses 2 arguments, so i moves 1 here and 1
            // there. "--bot" uses 1 and moves nothing here.
            i += static_cast<size_t>(used - 1);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Runs before the other checks so that "--replay FILE --bot" is told about the replay rather
    // than asked for a --level, which a replay would not take either.
    if (!ReplayOptionsFit(o, error)) return std::nullopt;
    // In a window a script may do without a level, since it plays on the scene the window opens
    // with; headless it needs a level to act on.
    if (!o.level_run.script.empty() && o.headless && o.level_run.level == 0) {
        error = "--script needs --headless and --level";
        return std::nullopt;
    }
    // The bot and a script would both act on the same board, so only one may be given.
    if (o.level_run.bot && (o.level_run.level == 0 || !o.level_run.script.empty())) {
        error = "--bot needs --level and no --script";
        return std::nullopt;
    }
    if (!RefuseWhatCannotApply(o, args, error)) return std::nullopt;
    return o;
}

}  // namespace td
