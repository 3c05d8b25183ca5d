// TrueType faces through stb_truetype. See FontFace.h.
#include "engine/ui/FontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace td {

// Wraps stb_truetype so that the rest of the engine sees neither its header nor its types. Load
// reads the whole file into memory and keeps it beside the parsed info, which the later metric and
// bitmap calls read. Metrics stay in font units, and callers apply the factor from ScaleForSize.
struct FontFace::Info {
    stbtt_fontinfo font;
};

// Defined here because unique_ptr needs the complete Info to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int index, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<FontFace> {
        if (error) *error = why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12) return fail(path + " is not a font file");
    int offset = stbtt_GetFontOffsetForIndex(data.data(), index);
    if (offset < 0) return fail(path + " has no face " + std::to_string(index));
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<FontFace> face(new FontFace());
    // The bytes must be in their final place before stbtt_InitFont, which keeps a pointer into
    // them instead of a copy.
    face->data_ = std::move(data);
    face->info_ = std::make_unique<Info>();
    if (!stbtt_InitFont(&face->info_->font, face->data_.data(), offset)) return fail(path + " is not a font file");
    face->path_ = path;
    stbtt_GetFontVMetrics(&face->info_->font, &face->ascent_, &face->descent_, &face->line_gap_);
    return face;
}

int FontFace::FindGlyph(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&info_->font, int(codepoint)); }

float FontFace::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }

int FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance;
}

int FontFace::Kerning(int glyph1, int glyph2) const { return stbtt_GetGlyphKernAdvance(&info_->font, glyph1, glyph2); }

FontFace::Bitmap FontFace::Rasterize(int glyph, float scale) const {
    Bitmap b;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y down from the baseline: corners (1, -10) and (8, 0) give a 7 by 10 bitmap with
    // offsets 1 and -10.
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.x_offset = x0;
    b.y_offset = y0;
    // Glyphs without an outline, such as the space, return an empty bitmap with no alpha.
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        return b;
    }
    b.alpha.assign(size_t(b.width) * size_t(b.height), 0);
    stbtt_MakeGlyphBitmap(&info_->font, b.alpha.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

}  // namespace td
