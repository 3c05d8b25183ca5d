// The game's log: plain lines on stderr, also kept in memory so tests can read them.
#pragma once

#include <string>
#include <vector>

namespace td {

class Log {
public:
    static void Line(const std::string& text);
    // Lines logged since the last Clear (the most recent 1000).
    static const std::vector<std::string>& Recent();
    static void Clear();
    // When quiet, lines are kept but not printed (tests, benchmarks).
    static void SetQuiet(bool quiet);
};

}  // namespace td
