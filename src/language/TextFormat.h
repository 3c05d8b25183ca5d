// Texts with numbered placeholders, as the text tables write them: "Day {0}" with 3 gives
// "Day 3". "{{" and "}}" stand for single braces; a placeholder without an argument stays as it
// is. The tables write line breaks as the two characters backslash and n.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace td {

std::string FormatText(const std::string& format, const std::string* args, size_t count);
inline std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
    return FormatText(format, args.data(), args.size());
}

// Numbers, as a clock or a counter shows them every so often: no list is made for them.
template <class... Args>
std::string FormatText(const std::string& format, Args... args) {
    const std::array<std::string, sizeof...(Args)> list{std::to_string(args)...};
    return FormatText(format, list.data(), list.size());
}

// A figure as a player reads it: at most two decimals, trailing zeros dropped ("3.36", "2.5",
// "16"); float noise such as 3.3600001 never shows.
std::string ShortNumber(float v);

// Every backslash-n pair becomes a line break.
std::string ReplaceLineBreaks(const std::string& text);

}  // namespace td
