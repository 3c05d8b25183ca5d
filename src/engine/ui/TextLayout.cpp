// Headless text layout. See TextLayout.h.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// U+3000 is the ideographic space, so it hangs at a line end and is left out of widths just as an
// ASCII space is.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that must not start a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U",.!?;:)]}%'\"\u2019\u201D\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300B\u300D\u300F"
        U"\u3011\u3009\u2026\u30FC\uFF5D\uFF3D";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{\u2018\u201C\uFF08\u300A\u300C\u300E\u3010\u3008\uFF5B\uFF3B";
    return kOpening.find(c) != std::u32string_view::npos;
}

struct Metrics {
    float ascent, descent, line_height;
};

// Measures at one font size.
class Measurer {
public:
    Measurer(const Font& font, FontStyle style, float size) : font_(font), style_(style), size_(size) {}

    // Spacing scales only the distance between baselines; ascent and descent keep their size, so a
    // single line is equally tall at any spacing.
    Metrics LineMetrics(float spacing) const {
        const FontFace* f = font_.MetricsFace(style_);
        // Without a face the metrics are estimated so that ascent and descent together span the
        // font size: at size 20, 16 above the baseline and 4 below.
        if (!f) return {0.8f * size_, -0.2f * size_, size_ * spacing};
        float s = f->ScaleForSize(size_);
        float a = float(f->ascent()) * s, d = float(f->descent()) * s, g = float(f->lineGap()) * s;
        // Descent is negative below the baseline, so subtracting it adds its depth.
        return {a, d, (a - d + g) * spacing};
    }

    // Advance of c after `prev` (kerning when both come from the same face).
    float Advance(char32_t c, char32_t prev) const {
        if (c == U'\t') return 4 * Advance(U' ', 0);
        if (c < 0x20) return 0;
        Font::Glyph g = font_.Resolve(c, style_);
        // With no face for the character, a CJK one counts as a full em and others as half: 20 and
        // 10 units at size 20.
        if (!g.face) return (TextLayout::IsCjk(c) ? 1.0f : 0.5f) * size_;
        float s = g.face->ScaleForSize(size_);
        float adv = float(g.face->Advance(g.index)) * s;
        // A prev of 0 marks the start of a line, where nothing precedes to kern against. Glyph
        // indices mean something only within one face, hence the face comparison below.
        if (prev >= 0x20) {
            Font::Glyph p = font_.Resolve(prev, style_);
            if (p.face == g.face) adv += float(g.face->Kerning(p.index, g.index)) * s;
        }
        return adv;
    }

    Font::Glyph Glyph(char32_t c) const { return font_.Resolve(c, style_); }

private:
    const Font& font_;
    FontStyle style_;
    float size_;
};

struct LineSpan {
    size_t begin, end;  // [begin, end) of the code points, trailing spaces included
    float width;        // without trailing spaces
};

// The running width w takes in every character, while visible catches up only at a non-space.
// Spaces inside the span therefore count and trailing ones do not.
float SpanWidth(const std::u32string& text, const Measurer& m, size_t begin, size_t end) {
    float w = 0, visible = 0;
    for (size_t k = begin; k < end; ++k) {
        w += m.Advance(text[k], k > begin ? text[k - 1] : 0);
        if (!IsSpace(text[k])) visible = w;
    }
    return visible;
}

// Greedy breaking: each pass of the outer loop takes one line from start, ending it at a line
// break, at the last permitted break before the overflow, or at the end of the text. Empty text
// gives no lines at all, whereas a lone line break gives two empty ones.
std::vector<LineSpan> BreakLines(const std::u32string& text, const Measurer& m, bool wrap, float maxWidth) {
    std::vector<LineSpan> lines;
    const size_t n = text.size();
    if (n == 0) return lines;
    size_t start = 0;
    for (;;) {
        size_t end = n, next = n;
        bool hardBreak = false;
        // While breakAt equals start, no place to break has been found on this line.
        size_t breakAt = start;
        float width = 0;
        for (size_t i = start; i < n; ++i) {
            char32_t c = text[i];
            if (c == U'\n') {
                end = i;
                next = i + 1;
                hardBreak = true;
                break;
            }
            char32_t prev = i > start ? text[i - 1] : 0;
            if (i > start && TextLayout::CanBreakBetween(prev, c)) breakAt = i;
            float adv = m.Advance(c, prev);
            // Spaces never push a line over; nor does closing punctuation with nowhere earlier
            // to break (it hangs past the edge rather than start the next line).
            bool mayHang = IsSpace(c) || (IsClosing(c) && breakAt == start);
            // The i > start test puts at least one character on every line, so the loop advances
            // even when the width is zero. The small tolerance keeps rounding from wrapping text
            // that exactly fills the line.
            if (wrap && !mayHang && i > start && width + adv > maxWidth + 1e-3f) {
                // In "Hello world" the break is noted at index 6, the "w". If the overflow comes
                // anywhere in "world", the line becomes [0, 6) and the next starts at 6.
                end = breakAt > start ? breakAt : i;  // a word wider than the line breaks inside
                next = end;
                while (next < n && IsSpace(text[next])) ++next;
                break;
            }
            width += adv;
        }
        // Measured afresh, since width may already include characters past the chosen break as
        // well as trailing spaces.
        lines.push_back({start, end, SpanWidth(text, m, start, end)});
        // Text ending in a line break ends with an empty line; wrapped trailing spaces do not.
        if (next >= n && !(hardBreak && next == n)) break;
        start = next;
        // For "a" followed by a line break, n is 2: the first line is [0, 1), next is 2, and this
        // adds the empty line [2, 2).
        if (start == n) {
            lines.push_back({n, n, 0});
            break;
        }
    }
    return lines;
}

// Breaks the text at one fixed size, drops the lines that do not fit the height, then places the
// rest from the top down. The y axis points up, so each further baseline is lower in value. Best
// fit calls this once per candidate size and reads only the fits flag to choose.
TextLayoutResult LayoutAtSize(const std::u32string& text, const TextSettings& s, const Font& font, int size,
                              const Rect& rect) {
    TextLayoutResult out;
    out.font_size = size;
    Measurer m(font, s.font_style, float(size));
    Metrics lm = m.LineMetrics(s.line_spacing);
    bool wrap = s.horizontal_overflow == HorizontalWrapMode::Wrap;
    std::vector<LineSpan> spans = BreakLines(text, m, wrap, rect.width);

    size_t shown = spans.size();
    float lineBox = lm.ascent - lm.descent;
    if (s.vertical_overflow == VerticalWrapMode::Truncate && !spans.empty()) {
        // The first line needs only its own box and each further one a full line height. With a
        // height of 50, a box of 20 and a line height of 24, that is 1 + floor(30 / 24) = 2 lines.
        size_t fit = 0;
        if (rect.height + 1e-3f >= lineBox)
            fit = 1 + size_t(std::max(0.0f, std::floor((rect.height - lineBox + 1e-3f) / std::max(lm.line_height, 1e-3f))));
        if (fit < shown) {
            out.fits = false;
            // A box too small for even one line still shows the first: a vanished label is
            // worse than a clipped one.
            shown = std::max<size_t>(fit, 1);
        }
    }
    if (shown < spans.size()) spans.erase(spans.begin() + std::ptrdiff_t(shown), spans.end());
    out.height = spans.empty() ? 0 : lineBox + float(spans.size() - 1) * lm.line_height;

    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // and row 1.
    int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = rect.yMax();
    // Centres the block; text taller than the rectangle sticks out equally above and below.
    if (row == 1) top = rect.yMax() - (rect.height - out.height) * 0.5f;
    if (row == 2) top = rect.y + out.height;

    for (size_t li = 0; li < spans.size(); ++li) {
        const LineSpan& sp = spans[li];
        TextLine line;
        line.width = sp.width;
        line.baseline = top - lm.ascent - float(li) * lm.line_height;
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - sp.width) * 0.5f;
        if (col == 2) x = rect.xMax() - sp.width;
        line.first = int(out.glyphs.size());
        // One past the last non-space character. On a blank line it stays at begin, which makes
        // the line's text empty.
        size_t lastVisible = sp.begin;
        for (size_t k = sp.begin; k < sp.end; ++k)
            if (!IsSpace(text[k])) lastVisible = k + 1;
        for (size_t k = sp.begin; k < sp.end; ++k) {
            char32_t c = text[k];
            char32_t prev = k > sp.begin ? text[k - 1] : 0;
            float adv = m.Advance(c, prev);
            // Kerning moves the pen before the glyph; the advance after it.
            if (c >= 0x20 && !IsSpace(c)) out.glyphs.push_back({m.Glyph(c), c, {x, line.baseline}, int(li)});
            x += adv;
        }
        // Spaces move the pen but place no glyph, so count can be less than the number of
        // characters in the line's text: "a b" has two glyphs.
        line.count = int(out.glyphs.size()) - line.first;
        line.text = TextLayout::EncodeUtf8(std::u32string_view(text).substr(sp.begin, lastVisible - sp.begin));
        out.width = std::max(out.width, sp.width);
        out.lines.push_back(std::move(line));
    }
    if (!wrap && out.width > rect.width + 1e-3f) out.fits = false;
    return out;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextSettings& settings, const Rect& rect) {
    FontPtr font = settings.font ? settings.font : Font::Get(Font::kDefault);
    std::u32string text = DecodeUtf8(utf8);
    if (!settings.best_fit) return LayoutAtSize(text, settings, *font, std::max(settings.font_size, 1), rect);
    // Sizes below 1 are raised to 1, and a minimum above the maximum gives way to it: 30 and 20
    // search only size 20.
    int lo = std::max(1, std::min(settings.min_size, settings.max_size)), hi = std::max(lo, settings.max_size);
    // Fitting gets no easier as the size grows, so search for the largest size that fits.
    TextLayoutResult best = LayoutAtSize(text, settings, *font, lo, rect);
    // Even the smallest size fails, so its layout is returned with fits still false.
    if (!best.fits) return best;
    while (lo < hi) {
        // Rounded up so that the range shrinks on each pass: with lo 10 and hi 11, rounding down
        // would try 10 again and never finish. Throughout the search, best holds the layout made
        // at lo.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutAtSize(text, settings, *font, mid, rect);
        if (r.fits) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// With both modes set to overflow, the empty rectangle neither wraps nor truncates anything. Best
// fit is turned off because it would search for a size against that rectangle, so font_size
// decides the result.
Vector2 TextLayout::PreferredSize(std::string_view utf8, const TextSettings& settings) {
    TextSettings s = settings;
    s.horizontal_overflow = HorizontalWrapMode::Overflow;
    s.vertical_overflow = VerticalWrapMode::Overflow;
    s.best_fit = false;
    TextLayoutResult r = Layout(utf8, s, Rect{0, 0, 0, 0});
    return {r.width, r.height};
}

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138, then U+4E2D.
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;  // overlong forms and surrogates
        // Only one byte is skipped, so decoding picks up again at the next valid lead. A
        // three-byte sequence cut off after two bytes yields two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (!(cp == 0xFEFF && out.empty() && i == 0)) out.push_back(cp);  // drop a byte-order mark
        i += size_t(len);
    }
    return out;
}

// The reverse of DecodeUtf8 for valid code points; values are not checked here.
std::string TextLayout::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;  // spaces stay at the end of the line they follow
    // Tested before the CJK rule, which would otherwise allow a break between an ideograph and the
    // full stop after it.
    if (IsClosing(after) || IsOpening(before)) return false;
    if (IsSpace(before)) return true;
    // A hyphen stays on the upper line: "well-known" may split before the "k".
    if (before == U'-' && !IsSpace(after)) return true;
    return IsCjk(before) || IsCjk(after);
}

}  // namespace td
