// Fonts by name, with a bold face and a fallback chain for glyphs a font lacks.
//
// Built in: "DejaVuSans" (regular and bold; English, and the default for unknown names) and
// "WenQuanYi Micro Hei" (Chinese; bold is drawn thickened). Every font falls back, glyph by
// glyph, to the fonts of Fallbacks() (WenQuanYi, then DejaVu), so Chinese in an English label
// still shows. A missing or damaged font file gives one log line and the next font in the
// chain; with no usable file at all, text still lays out (with plain box metrics) but draws
// no glyphs. Nothing here throws or crashes on bad files.
//
//   auto font = Font::Get("DejaVuSans");
//   Font::Glyph g = font->Resolve(U'中', FontStyle::Normal);   // from WenQuanYi
#pragma once

#include "engine/ui/FontFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Font {
public:
    static constexpr const char* kDefault = "DejaVuSans";
    static constexpr const char* kChinese = "WenQuanYi Micro Hei";

    // Never null: an unknown name gives the default font (logged once).
    static std::shared_ptr<const Font> Get(const std::string& name);
    // Adds or replaces a font; boldPath may be empty (bold is then thickened).
    static void Register(const std::string& name, const std::string& regularPath, const std::string& boldPath = {},
                         int faceIndex = 0);
    static bool IsRegistered(const std::string& name);
    // Fonts tried, in order, for glyphs a font lacks.
    static void SetFallbacks(std::vector<std::string> names);
    static const std::vector<std::string>& Fallbacks();

    struct Glyph {
        const FontFace* face = nullptr;  // null: no font file could draw it
        int index = 0;
        bool synthetic_bold = false;     // thicken when rasterising
    };
    Glyph Resolve(uint32_t codepoint, FontStyle style) const;
    // The face whose metrics lay out lines in this style (null when no file loaded).
    const FontFace* MetricsFace(FontStyle style) const;
    const std::string& name() const { return name_; }
    // Whether any of its own files loaded.
    bool loaded() const { return regular_ || bold_; }

    Font(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold);

private:
    Glyph ResolveOwn(uint32_t codepoint, bool bold) const;

    std::string name_;
    std::shared_ptr<FontFace> regular_, bold_;
    mutable std::unordered_map<uint64_t, Glyph> cache_;
    mutable uint64_t cache_generation_ = 0;
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace td
