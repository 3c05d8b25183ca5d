// Splits CSV text into a grid of cells indexed [column][row].
//
// Lines end at "\n" (a "\r" before it is dropped). Fields are separated by commas; a field in
// double quotes may hold commas, and a doubled quote stands for one quote character (in every
// cell, quoted or not). Fields never span lines. The grid has as many columns as the longest
// line has fields and one row per line plus an empty row at the end; missing cells are empty.
#pragma once

#include <string>
#include <vector>

namespace td {

class CSVReader {
public:
    using Grid = std::vector<std::vector<std::string>>;  // [column][row]

    static Grid SplitCsvGrid(const std::string& text);
    static std::vector<std::string> SplitCsvLine(const std::string& line);
};

}  // namespace td
