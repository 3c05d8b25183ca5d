// The text-table reader on any input: the CSV grid splitter and the table built from it.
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
    CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    for (const auto& column : grid)
        if (!grid.empty() && column.size() != grid.front().size()) __builtin_trap();  // a ragged grid
    auto table = LocalizationService::ParseTable(text);
    (void)table;
    Log::Clear();
    return 0;
}
