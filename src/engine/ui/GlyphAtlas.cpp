// On-demand glyph atlas. See GlyphAtlas.h.
#include "engine/ui/GlyphAtlas.h"

#include "engine/ui/FontFace.h"

#include <algorithm>
#include <functional>

namespace td {

namespace {
// Rasterises each glyph on first request, packs it into the newest page and remembers where it
// went. Get looks up the key, and on a miss Place finds room and the coverage is copied into the
// page's alpha. Running past the page limit only sets a flag; BeginFrame does the emptying, so
// entries handed out earlier in a frame stay usable.
constexpr int kPad = 1;  // empty pixels around each glyph so bilinear filtering never bleeds
}

// Size and bold share one integer, so 24 bold hashes 49 and 24 normal 48; equality still compares
// all four fields.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.face);
    h ^= std::hash<int>()(k.glyph) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.size * 2 + (k.bold ? 1 : 0)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : page_size_(std::max(pageSize, 64)), max_pages_(std::max(maxPages, 1)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::NewPage() {
    auto page = std::make_shared<Texture2D>(page_size_, page_size_, "glyphs" + std::to_string(pages_.size()));
    auto& px = page->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;  // white, transparent
    page->filter = FilterMode::Bilinear;
    page->wrap = WrapMode::Clamp;
    page->Apply();
    pages_.push_back(page);
    // Packing restarts at the corner; earlier pages are not filled further.
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
}

// Reserves a padded cell and returns the glyph's corner inside it. A 20 by 30 glyph takes 22 by
// 32, so the first lands at x 1 and the next at x 23. False means it cannot fit even an empty
// page.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > page_size_ || h + 2 * kPad > page_size_) return false;
    if (pages_.empty()) NewPage();
    // The row is full: the next one starts above its tallest cell.
    if (shelf_x_ + w + 2 * kPad > page_size_) {
        shelf_y_ += shelf_h_;
        shelf_x_ = 0;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 2 * kPad > page_size_) {
        // A full atlas keeps working this frame on an extra page and is emptied at the next.
        if (int(pages_.size()) >= max_pages_) overflowed_ = true;
        NewPage();
    }
    x = shelf_x_ + kPad;
    y = shelf_y_ + kPad;
    shelf_x_ += w + 2 * kPad;
    shelf_h_ = std::max(shelf_h_, h + 2 * kPad);
    return true;
}

// The reference survives later insertions, as unordered_map does not move its elements, but not a
// Clear.
const GlyphAtlas::Entry& GlyphAtlas::Get(const FontFace* face, int glyph, int pixelSize, bool syntheticBold) {
    Key key{face, glyph, pixelSize, syntheticBold};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Entry e;
    if (face && pixelSize > 0) {
        FontFace::Bitmap b = face->Rasterize(glyph, face->ScaleForSize(float(pixelSize)));
        if (syntheticBold && b.width > 0) {
            // Thicken by one pixel to the right: each pixel takes the stronger of itself and its
            // left neighbour.
            int extra = std::max(1, pixelSize / 24);
            // The bitmap widens by `extra` columns: 1 at 24 pixels, 3 at 72.
            FontFace::Bitmap t = b;
            t.width = b.width + extra;
            t.alpha.assign(size_t(t.width) * size_t(t.height), 0);
            for (int row = 0; row < b.height; ++row)
                for (int col = 0; col < t.width; ++col) {
                    uint8_t v = 0;
                    // With `extra` 1, a row of 0, 200 becomes 0, 200, 200.
                    for (int k = 0; k <= extra; ++k) {
                        int src = col - k;
                        if (src >= 0 && src < b.width) v = std::max(v, b.alpha[size_t(row * b.width + src)]);
                    }
                    t.alpha[size_t(row * t.width + col)] = v;
                }
            b = std::move(t);
        }
        int x = 0, y = 0;
        if (b.width > 0 && Place(b.width, b.height, x, y)) {
            // Place packs only into the last page, so that is where x and y apply.
            TexturePtr page = pages_.back();
            auto& px = page->pixels();
            for (int row = 0; row < b.height; ++row) {
                // Bitmap rows run top to bottom, texture rows bottom to top.
                int ty = y + b.height - 1 - row;
                for (int col = 0; col < b.width; ++col)
                    px[(size_t(ty) * size_t(page_size_) + size_t(x + col)) * 4 + 3] = b.alpha[size_t(row * b.width + col)];
            }
            page->Apply();
            float s = float(page_size_);
            e.page = page;
            e.uv_min = {float(x) / s, float(y) / s};
            e.uv_max = {float(x + b.width) / s, float(y + b.height) / s};
            // Flips y: a y_offset of -10 and a height of 12 put the lower edge at -2, two pixels
            // below the baseline.
            e.offset = {float(b.x_offset), -float(b.y_offset + b.height)};
            e.size = {float(b.width), float(b.height)};
        }
    }
    // Glyphs without pixels are stored too, with a null page, so they are not rasterised again.
    return entries_.emplace(key, e).first->second;
}

void GlyphAtlas::BeginFrame() {
    if (overflowed_) Clear();
}

void GlyphAtlas::Clear() {
    entries_.clear();
    pages_.clear();
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
    overflowed_ = false;
    ++generation_;
}

}  // namespace td
