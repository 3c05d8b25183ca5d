// Lays out UI text headless: measuring, line breaking, alignment, truncation and best fit.
// The renderer turns the result into glyph quads; game code and tests use it to ask whether a
// label fits its box.
//
// Lines break at '\n', and where a line would overflow the width: after spaces, and between
// CJK characters (never before closing punctuation such as "，" or "。", never after opening
// punctuation such as "（"). A word longer than the whole line breaks between characters.
// Trailing spaces do not count toward a line's width.
//
//   TextSettings s;
//   s.font = Font::Get("DejaVuSans");
//   s.font_size = 20;
//   TextLayoutResult r = TextLayout::Layout("Hello world", s, Rect{0, 0, 60, 100});
//   r.lines[0].text == "Hello"; r.fits
#pragma once

#include "engine/Math.h"
#include "engine/ui/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace td {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    FontPtr font;  // null: the default font
    int font_size = 14;
    FontStyle font_style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float line_spacing = 1;
    HorizontalWrapMode horizontal_overflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_overflow = VerticalWrapMode::Truncate;
    // Largest size from min_size to max_size at which the text fits (font_size is ignored).
    bool best_fit = false;
    int min_size = 10;
    int max_size = 40;
};

struct PlacedGlyph {
    Font::Glyph glyph;
    char32_t codepoint = 0;
    Vector2 pen{0};  // pen position on the baseline, in the rectangle's units
    int line = 0;
};

struct TextLine {
    std::string text;   // the line's characters, without the trailing spaces
    float width = 0;
    float baseline = 0;
    int first = 0;      // index of its first glyph in TextLayoutResult::glyphs
    int count = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // drawable characters (no line breaks)
    std::vector<TextLine> lines;      // the lines shown
    int font_size = 0;                // the size used (best fit picks it)
    float width = 0;                  // widest line
    float height = 0;                 // from the first line's ascent to the last line's descent
    // Every line is shown within the rectangle's height and, without wrapping, its width.
    bool fits = true;
};

class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view utf8, const TextSettings& settings, const Rect& rect);
    // Size the text takes unwrapped (a label's natural size).
    static Vector2 PreferredSize(std::string_view utf8, const TextSettings& settings);

    // UTF-8 to code points; invalid bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
    // Ideographs, kana, hangul, CJK punctuation and full-width forms.
    static bool IsCjk(char32_t c);
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace td
