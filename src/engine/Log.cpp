/*
 * Prints log lines to stderr and keeps the newest 1000 in one shared list.
 */
#include "engine/Log.h"

#include <cstdio>

namespace td {

namespace {
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
bool g_quiet = false;
}  // namespace

void Log::Line(const std::string& text) {
    auto& l = Lines();
    // At the cap the oldest line is dropped first, moving the other 999 down.
    if (l.size() >= 1000) l.erase(l.begin());
    l.push_back(text);
    if (!g_quiet) std::fprintf(stderr, TD_APP_NAME ": %s\n", text.c_str());
}

const std::vector<std::string>& Log::Recent() { return Lines(); }
void Log::Clear() { Lines().clear(); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace td
