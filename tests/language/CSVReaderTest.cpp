// Splitting the text tables: quoting, empty cells, the grid shape.
#include "language/CSVReader.h"

#include <gtest/gtest.h>

using namespace td;
using Fields = std::vector<std::string>;

TEST(CSVReader, SplitsLinesIntoFields) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"key,text", {"key", "text"}},
        {R"(a,"one, two")", {"a", "one, two"}},                 // a quoted comma stays in its cell
        {R"(a,"say ""hi""")", {"a", R"(say "hi")"}},             // a doubled quote is one quote
        {R"(a,b ""c"" d)", {"a", R"(b "c" d)"}},                 // also outside quotes
        {"a,,c", {"a", "", "c"}},                                // empty cells stay
        {"a,", {"a", ""}},
        {"", {""}},
        {R"("",x)", {"", "x"}},
        {R"(k,Day {0}\nHere)", {"k", R"(Day {0}\nHere)"}},       // backslash-n is left for the label
        {R"(k,"第{0}天，出发")", {"k", "第{0}天，出发"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.line;
}

TEST(CSVReader, GridIsColumnByRowWithOneEmptyRowAtTheEnd) {
    auto grid = CSVReader::SplitCsvGrid("Key,Text\r\na,1,extra\nb\n");
    ASSERT_EQ(grid.size(), 3u);        // the longest line has three fields
    ASSERT_EQ(grid[0].size(), 5u);     // four lines (the last one empty) plus one
    EXPECT_EQ(grid[0], (Fields{"Key", "a", "b", "", ""}));
    EXPECT_EQ(grid[1], (Fields{"Text", "1", "", "", ""}));  // the "\r" of a Windows line end is dropped
    EXPECT_EQ(grid[2], (Fields{"", "extra", "", "", ""}));
}
