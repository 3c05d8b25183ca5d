// The game as it stands: short headless runs of every level, with the bot and with nobody, plain
// and mixed waves, must end in the final state hashes of tests/app/data/state_hashes.txt. Work
// that only makes the game faster or tidier keeps every hash; a change meant to change the game
// rewrites the table with scripts/state-hashes.
#include "support/Exe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HashCase {
    int level = 0;
    int seed = 0;
    std::string player;  // "bot" or "none"
    std::string waves;   // "plain" or "mixed"
    std::string days;    // a number of days, or "end": until the run ends
    std::string hash;
};

void PrintTo(const HashCase& c, std::ostream* os) {
    *os << "level " << c.level << " seed " << c.seed << " " << c.player << " " << c.waves << " " << c.days;
}

const char* const kTable = TD_SOURCE_ASSETS "/../tests/app/data/state_hashes.txt";

std::vector<HashCase> ReadTable() {
    std::vector<HashCase> cases;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        HashCase c;
        if (row >> c.level >> c.seed >> c.player >> c.waves >> c.days >> c.hash) cases.push_back(c);
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<HashCase>& info) {
    const HashCase& c = info.param;
    return "L" + std::to_string(c.level) + "_seed" + std::to_string(c.seed) + "_" + c.player + "_" + c.waves + "_" +
           (c.days == "end" ? std::string("to_end") : c.days + "days");
}

std::string PlayHeadless(const HashCase& c) {
    std::string cmd = std::string(TD_TOWERDEFENSE_EXE) + " --headless --report json --level " +
                      std::to_string(c.level) + " --seed " + std::to_string(c.seed);
    if (c.player == "bot") cmd += " --bot";
    if (c.waves == "mixed") cmd += " --mixed-waves";
    if (c.days != "end") cmd += " --days " + c.days;
    return td::test::RunExe(cmd + " 2>/dev/null").out;
}

class StateHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(StateHash, RunEndsInTheRecordedState) {
    const HashCase& c = GetParam();
    const std::string out = PlayHeadless(c);
    const std::string key = "\"hash\": \"";
    const size_t at = out.find(key);
    ASSERT_NE(at, std::string::npos) << "no report: " << out;
    EXPECT_EQ(out.substr(at + key.size(), 16), c.hash)
        << "the game changed; if that was meant, rewrite the table with scripts/state-hashes\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, StateHash, ::testing::ValuesIn(ReadTable()), CaseName);

// An unreadable table would quietly test nothing.
TEST(StateHashTable, HoldsEveryLevel) {
    std::array<bool, 11> seen{};
    for (const HashCase& c : ReadTable())
        if (c.level >= 1 && c.level <= 10) seen[static_cast<size_t>(c.level)] = true;
    for (int level = 1; level <= 10; ++level) EXPECT_TRUE(seen[static_cast<size_t>(level)]) << "level " << level;
}

}  // namespace
