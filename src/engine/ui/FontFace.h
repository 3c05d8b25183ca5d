// One TrueType face read from a font file (stb_truetype): glyph lookup, metrics and glyph
// bitmaps. Pure CPU work, so text can be measured and laid out headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class FontFace {
public:
    // The face `index` of a .ttf/.ttc file; null with `error` set when it cannot be read.
    static std::shared_ptr<FontFace> Load(const std::string& path, int index, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    // Glyph index of a code point; 0 (the missing-glyph box) when the face has none.
    int FindGlyph(uint32_t codepoint) const;
    // Factor from font units to pixels for a font size (the em square) in pixels.
    float ScaleForSize(float size) const;
    // Font units.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineGap() const { return line_gap_; }
    int Advance(int glyph) const;
    int Kerning(int glyph1, int glyph2) const;

    // A glyph's coverage, rows top to bottom, one byte per pixel. x_offset / y_offset place
    // the top-left pixel relative to the pen on the baseline (y down, as in the file).
    struct Bitmap {
        int width = 0, height = 0;
        int x_offset = 0, y_offset = 0;
        std::vector<uint8_t> alpha;
    };
    Bitmap Rasterize(int glyph, float scale) const;

private:
    FontFace() = default;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    std::string path_;
    int ascent_ = 0, descent_ = 0, line_gap_ = 0;
};

}  // namespace td
