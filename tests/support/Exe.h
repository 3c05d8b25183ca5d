// Runs a command line (usually the game's executable, TD_TOWERDEFENSE_EXE) the way a player's
// shell would, and gives back what it printed on standard output and its exit status.
//
//   ExeRun r = RunExe(std::string(TD_TOWERDEFENSE_EXE) + " --help");
//   EXPECT_EQ(r.status, 0);
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace td::test {

struct ExeRun {
    int status = -1;  // the exit status, -1 when the command could not run or was killed
    std::string out;
};

inline ExeRun RunExe(const std::string& command) {
    ExeRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace td::test
