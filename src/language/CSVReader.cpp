/*
 * Parses CSV text in two steps: SplitCsvGrid cuts it into lines and has SplitCsvLine cut each line
 * into fields, then turns the rows into columns. Quotes are resolved while the fields are cut, so
 * the grid holds finished text.
 */
#include "language/CSVReader.h"

#include <algorithm>

namespace td {

namespace {
// Writes one quote for each pair and keeps a single quote as it is: a""b becomes a"b.
std::string UndoubleQuotes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return out;
}
}  // namespace

// Returns at least one field, an empty one for an empty line. The line "a,b",c gives the two
// fields a,b and c.
std::vector<std::string> CSVReader::SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // Quoted: up to the quote that is not doubled; the enclosing quotes are dropped.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Anything between the closing quote and the next comma is kept as written.
            size_t comma = line.find(',', i);
            size_t end = comma == std::string::npos ? line.size() : comma;
            // If the closing quote is missing, the loop above has taken the rest of the line and
            // this adds nothing.
            field += UndoubleQuotes(line.substr(std::min(i, line.size()), end - std::min(i, end)));
            i = end;
        } else {
            size_t comma = line.find(',', i);
            size_t end = comma == std::string::npos ? line.size() : comma;
            field = UndoubleQuotes(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i;  // past the comma; a comma at the very end leaves one more, empty field
        if (i == line.size()) {
            fields.emplace_back();
            break;
        }
    }
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(SplitCsvLine(line));
        // Text that ends in a newline yields one more, empty line before the loop stops, so
        // "x\ny\n" makes three lines and a grid of four rows.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    size_t columns = 0;
    for (const auto& l : lines) columns = std::max(columns, l.size());
    Grid grid(columns, std::vector<std::string>(lines.size() + 1));
    // Cells beyond the end of a short line keep the empty string they were created with.
    for (size_t row = 0; row < lines.size(); ++row)
        for (size_t col = 0; col < lines[row].size(); ++col) grid[col][row] = std::move(lines[row][col]);
    return grid;
}

}  // namespace td
