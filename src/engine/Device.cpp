/*
 * Answers questions about the machine and holds the screen and application state in one
 * process-wide record. The data directory and identifier are worked out on first request and
 * cached; the identifier can fall back to a file in that directory. Screen and application calls
 * only store and return values, so asking to quit raises a flag that the caller's loop has to
 * poll.
 */
#include "engine/Device.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace td {

namespace {
struct DeviceState {
    std::string id;
    std::string data_dir;
    int screen_w = 1136, screen_h = 640;
    float dpi = 96;
    int sleep_timeout = -2;
    bool quit = false;
    bool headless = false;
};
DeviceState& D() {
    static DeviceState d;
    return d;
}

// The casts matter because isspace is undefined for negative char values.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

void MakeDirs(const std::string& path) {
    // Creates each parent in turn: /a/b tries /a, then /a/b. Starting at 1 skips the leading
    // slash, and a directory that already exists just makes mkdir fail, which is ignored. Mode
    // 0700 keeps new ones private to the user.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
    }
}
}  // namespace

const std::string& Device::DataDirectory() {
    auto& d = D();
    if (d.data_dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored, as the result would depend on the working
        // directory.
        if (xdg && *xdg == '/')
            d.data_dir = std::string(xdg) + "/" TD_APP_NAME;
        else if (home && *home)
            d.data_dir = std::string(home) + "/.local/share/" TD_APP_NAME;
        else
            d.data_dir = "/tmp/" TD_APP_NAME;
        MakeDirs(d.data_dir);
    }
    return d.data_dir;
}

const std::string& Device::UniqueIdentifier() {
    auto& d = D();
    if (!d.id.empty()) return d.id;
    std::string text;
    // An empty or blank file counts as missing and falls through to the next source.
    if (ReadFile("/etc/machine-id", text) && !Trim(text).empty()) {
        d.id = Trim(text);
        return d.id;
    }
    std::string kept = DataDirectory() + "/device-id";
    if (ReadFile(kept, text) && !Trim(text).empty()) {
        d.id = Trim(text);
        return d.id;
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) d.id += hex[rd() % 16];
    // A failed write is only logged: the new identifier still serves this run, but the next run
    // cannot read it back.
    if (!WriteFileAtomic(kept, d.id + "\n")) Log::Line("cannot keep the device identifier in " + kept);
    return d.id;
}

std::string Device::LanguageOfLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) {
        // Drops territory, encoding and modifier: pt_BR.UTF-8 becomes pt, and C.UTF-8 becomes c.
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, const char*> names[] = {
        {"zh", "Chinese"}, {"en", "English"}, {"c", "English"}, {"posix", "English"}, {"", "English"},
        {"de", "German"},  {"fr", "French"},  {"es", "Spanish"}, {"it", "Italian"},   {"pt", "Portuguese"},
        {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"nl", "Dutch"},     {"pl", "Polish"},
        {"sv", "Swedish"}, {"tr", "Turkish"}, {"ar", "Arabic"},  {"uk", "Ukrainian"}, {"cs", "Czech"},
    };
    for (auto& [code, name] : names)
        if (l == code) return name;
    return "Unknown";
}

std::string Device::SystemLanguage() {
    // The first variable that is set and not empty decides, in the precedence POSIX gives them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageOfLocale(v);
    }
    return "English";
}

void Device::ResetForTesting() {
    D().id.clear();
    D().data_dir.clear();
}

int Screen::width() { return D().screen_w; }
int Screen::height() { return D().screen_h; }
float Screen::dpi() { return D().dpi; }
void Screen::SetSize(int width, int height, float dpi) {
    D().screen_w = width;
    D().screen_h = height;
    D().dpi = dpi;
}
int Screen::sleepTimeout() { return D().sleep_timeout; }
void Screen::SetSleepTimeout(int seconds) { D().sleep_timeout = seconds; }

void Application::Quit() { D().quit = true; }
bool Application::QuitRequested() { return D().quit; }
void Application::ResetQuit() { D().quit = false; }
bool Application::isHeadless() { return D().headless; }
void Application::SetHeadless(bool headless) { D().headless = headless; }

}  // namespace td
