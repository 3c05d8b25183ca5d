// The text-table reader on any input: the table the game builds from a CSV text, and the CSV
// grid splitter.
#include "engine/Log.h"
#include "language/CSVReader.h"
#include "language/LocalizationService.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace td;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The grid holds columns x rows cells by design; the game reads its tables through
    // ParseTable, which does not build it, so only small texts go through the grid.
    if (size <= 1024) {
        CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
        for (const auto& column : grid)
            if (column.size() != grid.front().size()) __builtin_trap();  // a ragged grid
    }
    auto table = LocalizationService::ParseTable(text);
    (void)table;
    Log::Clear();
    return 0;
}
