// Text tables found damaged by the fuzzer (fuzz/fuzz_csv.cpp), kept in tests/language/data/ and
// read through the same entry point the game uses.
#include "engine/Prefs.h"
#include "language/LocalizationService.h"

#include <gtest/gtest.h>

#include <string>

using namespace td;

namespace {
std::string DataFile(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadFile(std::string(TD_SOURCE_ASSETS) + "/../tests/language/data/" + name, text)) << name;
    return text;
}
}  // namespace

// One line of 20 000 commas among 20 000 empty lines (40 KB) once asked for gigabytes.
TEST(DamagedTable, LongLineAmongManyLinesReadsInItsOwnSize) {
    const std::string csv = DataFile("long-line-many-lines.csv");
    ASSERT_EQ(csv.size(), 40010u);
    EXPECT_TRUE(LocalizationService::ParseTable(csv).empty());
    // The same shape with a real row after it still gives that row.
    const auto table = LocalizationService::ParseTable(csv + "LackCoin,Not enough coins.\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("LackCoin"), "Not enough coins.");
}
