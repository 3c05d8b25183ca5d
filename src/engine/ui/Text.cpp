// UI label layout and glyph geometry. See Text.h.
#include "engine/ui/Text.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace td {

// Holds the inputs of the last layout beside its result. A new setting that affects layout must be
// added here, in Matches, in Settings and, in member order, in the initialiser in Layout;
// otherwise stale glyphs are reused. Colour is absent because it is applied only when the mesh is
// built.
struct Text::Cache {
    std::string text, font;
    int font_size = 0;
    FontStyle font_style{};
    TextAnchor alignment{};
    float line_spacing = 0;
    HorizontalWrapMode horizontal{};
    VerticalWrapMode vertical{};
    bool best_fit = false;
    int min_size = 0, max_size = 0;
    Rect rect;
    // Compared as well as the name, so a different font object under the same name causes a new
    // layout.
    FontPtr font_ptr;
    TextLayoutResult result;

    bool Matches(const Text& t, const Rect& r, const FontPtr& f) const {
        return text == t.text && font == t.font && font_size == t.font_size && font_style == t.font_style &&
               alignment == t.alignment && line_spacing == t.line_spacing && horizontal == t.horizontal_overflow &&
               vertical == t.vertical_overflow && best_fit == t.resize_text_for_best_fit &&
               min_size == t.resize_text_min_size && max_size == t.resize_text_max_size && rect == r && font_ptr == f;
    }
};

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = Font::Get(font);
    s.font_size = font_size;
    s.font_style = font_style;
    s.alignment = alignment;
    s.line_spacing = line_spacing;
    s.horizontal_overflow = horizontal_overflow;
    s.vertical_overflow = vertical_overflow;
    s.best_fit = resize_text_for_best_fit;
    s.min_size = resize_text_min_size;
    s.max_size = resize_text_max_size;
    return s;
}

const TextLayoutResult& Text::Layout() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the text is laid out in a default rectangle.
    return Layout(rt ? rt->rect() : Rect{});
}

const TextLayoutResult& Text::Layout(const Rect& rect) const {
    TextSettings s = Settings();
    // The returned reference points into cache_, so do not keep it across a later call that may
    // replace the cache.
    if (cache_ && cache_->Matches(*this, rect, s.font)) return cache_->result;
    // A fresh cache object: a copy made by Instantiate may share the old one.
    auto c = std::make_shared<Cache>();
    *c = Cache{text, font, font_size, font_style, alignment, line_spacing, horizontal_overflow, vertical_overflow,
               resize_text_for_best_fit, resize_text_min_size, resize_text_max_size, rect, s.font,
               TextLayout::Layout(text, s, rect)};
    cache_ = std::move(c);
    return cache_->result;
}

// Measured afresh on each call, independent of the rectangle and the cache.
float Text::preferredWidth() const { return TextLayout::PreferredSize(text, Settings()).x; }
float Text::preferredHeight() const { return TextLayout::PreferredSize(text, Settings()).y; }

void Text::PopulateMesh(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const {
    const TextLayoutResult& layout = Layout(rect);
    if (layout.glyphs.empty()) return;
    // Rasterise at the size the text covers on screen, so it stays sharp at any canvas scale.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    // A layout size of 20 at 1.5 pixels per unit rasterises at 30. The lower bound of 1 also keeps
    // the next division valid.
    int pixelSize = std::clamp(int(std::lround(float(layout.font_size) * ppu)), 1, 512);
    // Derived from the clamped size, so text beyond the 512 limit keeps its proper dimensions and
    // is merely drawn from a coarser raster.
    float unitsPerPixel = float(layout.font_size) / float(pixelSize);
    Color col = drawColor();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Glyphs sharing an atlas page share one mesh, as a mesh has a single texture. Indices are
    // stored, not pointers, because growing out can move its elements.
    std::map<const Texture2D*, size_t> meshOfPage;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (!g.glyph.face) continue;
        const GlyphAtlas::Entry& e = atlas.Get(g.glyph.face, g.glyph.index, pixelSize, g.glyph.synthetic_bold);
        if (!e.page) continue;
        // The index is taken before emplace_back, so it names the mesh about to be added, even
        // when out already holds others.
        auto [it, added] = meshOfPage.try_emplace(e.page.get(), out.size());
        if (added) {
            out.emplace_back();
            out.back().texture = e.page;
        }
        // The pen is in local units but the atlas offset and size are in pixels, hence the
        // conversion.
        Vector2 lo = g.pen + e.offset * unitsPerPixel;
        Vector2 hi = lo + e.size * unitsPerPixel;
        out[it->second].AddQuad(lo, hi, e.uv_min, e.uv_max, col);
    }
}

}  // namespace td
