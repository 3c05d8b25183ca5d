// Font registry and glyph fallback. See Font.h.
#include "engine/ui/Font.h"

#include "engine/Log.h"

#include <map>
#include <set>

namespace td {

namespace {

// Maps font names to faces and characters to glyphs, loading files only when a font is first asked
// for. One registry holds the entries, the loaded faces and the fallback order, and every Font
// reads it. A lookup tries the font's own faces, then the fallbacks, and is cached in the Font
// until the registry's generation changes.
struct FontEntry {
    std::string regular, bold;
    int index = 0;
    std::shared_ptr<const Font> font;
};

struct Registry {
    std::map<std::string, FontEntry> fonts;
    // Nothing is erased from here, so the raw face pointers in cached glyphs outlive the
    // replacement of a font by Register.
    std::map<std::string, std::shared_ptr<FontFace>> faces;  // by "path#index"; null when unreadable
    std::vector<std::string> fallbacks{Font::kChinese, Font::kDefault};
    std::set<std::string> warned;
    uint64_t generation = 1;

    Registry() {
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
        fonts[Font::kDefault] = {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf", 0, nullptr};
        fonts[Font::kChinese] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "", 0, nullptr};
    }
};

// Built on first use, so fonts can be asked for during static initialisation in other files.
Registry& R() {
    static Registry r;
    return r;
}

void WarnOnce(const std::string& text) {
    if (R().warned.insert(text).second) Log::Line(text);
}

// An empty path means the font has no such face and gives null without a warning.
std::shared_ptr<FontFace> LoadFace(const std::string& fontName, const std::string& path, int index) {
    if (path.empty()) return nullptr;
    std::string key = path + "#" + std::to_string(index);
    auto it = R().faces.find(key);
    if (it != R().faces.end()) return it->second;
    std::string error;
    auto face = FontFace::Load(path, index, &error);
    if (!face) WarnOnce("font \"" + fontName + "\": " + error + "; using the fallback fonts instead");
    // Null is stored too, so an unreadable file is tried once and not again for each font that
    // names it.
    R().faces[key] = face;
    return face;
}

}  // namespace

Font::Font(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold)
    : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)) {}

std::shared_ptr<const Font> Font::Get(const std::string& name) {
    auto it = R().fonts.find(name);
    if (it == R().fonts.end()) {
        WarnOnce("font \"" + name + "\" is unknown; using " + kDefault);
        it = R().fonts.find(kDefault);
        if (it == R().fonts.end()) {
            Register(kDefault, "");
            it = R().fonts.find(kDefault);
        }
    }
    FontEntry& e = it->second;
    // Built once per entry; Register resets it, while holders of the earlier Font keep that one.
    if (!e.font) {
        auto regular = LoadFace(it->first, e.regular, e.index);
        auto bold = LoadFace(it->first, e.bold, e.index);
        e.font = std::make_shared<Font>(it->first, regular, bold);
    }
    return e.font;
}

void Font::Register(const std::string& name, const std::string& regularPath, const std::string& boldPath, int faceIndex) {
    R().fonts[name] = {regularPath, boldPath, faceIndex, nullptr};
    ++R().generation;
}

bool Font::IsRegistered(const std::string& name) { return R().fonts.count(name) != 0; }

void Font::SetFallbacks(std::vector<std::string> names) {
    R().fallbacks = std::move(names);
    ++R().generation;
}

const std::vector<std::string>& Font::Fallbacks() { return R().fallbacks; }

// A bold request prefers the real bold face, then the regular one marked for thickening. A normal
// request takes the bold face only when the regular one lacks the glyph. Glyph index 0 means
// missing, hence the tests for non-zero.
Font::Glyph Font::ResolveOwn(uint32_t codepoint, bool bold) const {
    if (bold && bold_) {
        if (int g = bold_->FindGlyph(codepoint)) return {bold_.get(), g, false};
    }
    if (regular_) {
        if (int g = regular_->FindGlyph(codepoint)) return {regular_.get(), g, bold};
    }
    if (!bold && bold_) {
        if (int g = bold_->FindGlyph(codepoint)) return {bold_.get(), g, false};
    }
    return {};
}

Font::Glyph Font::Resolve(uint32_t codepoint, FontStyle style) const {
    // The registry starts at generation 1 and this at 0; a later Register or SetFallbacks makes
    // them differ again, dropping glyphs found through the old chain.
    if (cache_generation_ != R().generation) {
        cache_.clear();
        cache_generation_ = R().generation;
    }
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    // The low bit holds bold: 'A' (65) gives 130 normal and 131 bold. Italic shares the normal
    // entry.
    uint64_t key = (uint64_t(codepoint) << 1) | (bold ? 1 : 0);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    Glyph g = ResolveOwn(codepoint, bold);
    if (!g.face) {
        for (const std::string& name : R().fallbacks) {
            // Unregistered names are skipped because Get would answer with the default font, out
            // of its turn in the chain.
            if (name == name_ || !IsRegistered(name)) continue;
            // ResolveOwn, not Resolve: two fonts that list each other as fallbacks would otherwise
            // recurse without end.
            g = Get(name)->ResolveOwn(codepoint, bold);
            if (g.face) break;
        }
    }
    if (!g.face) {
        // Nobody has it: the missing-glyph box of whichever face lays out the line.
        if (const FontFace* f = MetricsFace(style)) g = {f, 0, false};
    }
    cache_[key] = g;
    return g;
}

// Own faces come first, a regular one standing in for a missing bold; only a font with no face of
// its own borrows metrics from the fallbacks.
const FontFace* Font::MetricsFace(FontStyle style) const {
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    if (bold && bold_) return bold_.get();
    if (regular_) return regular_.get();
    if (bold_) return bold_.get();
    for (const std::string& name : R().fallbacks) {
        if (name == name_ || !IsRegistered(name)) continue;
        auto f = Get(name);
        if (f->regular_) return f->regular_.get();
        if (f->bold_) return f->bold_.get();
    }
    WarnOnce("font \"" + name_ + "\": no font file could be read; text is laid out but not drawn");
    return nullptr;
}

}  // namespace td
