// The executable's command line, run as a player or a script would.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ExeResult {
    int status;
    std::string out;
};

ExeResult Exe(const std::string& args) {
    std::string cmd = std::string(TD_TOWERDEFENSE_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ExeResult r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, HelpVersionAndBadOptions) {
    ExeResult help = Exe("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    ExeResult version = Exe("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("towerdefense ", 0), 0u) << version.out;
    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--size 10x10", "--size wide"}) {
        ExeResult r = Exe(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << bad;
    }
}

TEST(CommandLine, HeadlessRunsFixedFramesAndExits) {
    ExeResult r = Exe("--headless --frames 600");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"frames\": 600"), std::string::npos) << r.out;
}
