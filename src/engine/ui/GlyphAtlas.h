// Rasterised glyphs packed into atlas textures on demand (a Chinese text table has thousands
// of characters; only those shown are ever rasterised).
//
// Pages are Texture2D images (white, coverage in alpha), rows packed in shelves. The renderer
// uploads a page again when its version changes. When the pages are full the atlas is
// emptied at the start of the next frame (BeginFrame) and filled again with what is shown.
//
//   const GlyphAtlas::Entry& e = GlyphAtlas::Shared().Get(face, glyph, 24, false);
//   // e.page, e.uv_min/uv_max; e.offset/e.size in pixels, y up from the pen on the baseline
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace td {

class FontFace;

class GlyphAtlas {
public:
    struct Entry {
        TexturePtr page;   // null for glyphs without pixels (spaces)
        Vector2 uv_min{0}, uv_max{0};
        Vector2 offset{0};  // lower-left of the bitmap from the pen, pixels, y up
        Vector2 size{0};    // pixels
    };

    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);
    static GlyphAtlas& Shared();

    // The glyph at `pixelSize` (the em size in pixels); rasterised the first time.
    const Entry& Get(const FontFace* face, int glyph, int pixelSize, bool syntheticBold);
    // Empties the atlas if it overflowed during the last frame.
    void BeginFrame();
    void Clear();

    size_t glyphCount() const { return entries_.size(); }
    const std::vector<TexturePtr>& pages() const { return pages_; }
    // Bumped by every Clear, so cached geometry knows its glyphs moved.
    uint64_t generation() const { return generation_; }

private:
    struct Key {
        const FontFace* face;
        int glyph, size;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    bool Place(int w, int h, int& x, int& y);
    void NewPage();

    int page_size_, max_pages_;
    std::vector<TexturePtr> pages_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    bool overflowed_ = false;
    uint64_t generation_ = 1;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace td
