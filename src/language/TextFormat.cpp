/*
 * Turns numbers and table texts into strings for display. FormatText and ReplaceLineBreaks read
 * their input once from left to right into a new string, so braces inside an inserted argument are
 * not read as placeholders.
 */
#include "language/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace td {

std::string ShortNumber(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    // With two decimals there is a point to stop the trimming: 16 gives "16.00", then "16.", then
    // "16".
    std::string s(buf);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    return s == "-0" ? "0" : s;
}

std::string FormatText(const std::string& format, const std::string* args, size_t count) {
    std::string out;
    // A short text stays inside the string itself.
    if (format.size() > 15) out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" becomes "{0}" and takes no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            size_t n = 0, j = i + 1;
            // "{}" has nothing between its braces and fails here, so it is copied as it stands.
            bool digits = close != std::string::npos && close > j;
            for (; digits && j < close; ++j) {
                if (format[j] < '0' || format[j] > '9') {
                    digits = false;
                    break;
                }
                n = n * 10 + static_cast<size_t>(format[j] - '0');
            }
            if (digits && n < count) {
                out += args[n];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string ReplaceLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace td
