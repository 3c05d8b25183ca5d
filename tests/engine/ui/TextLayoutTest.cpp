// Text layout: line breaking in English and Chinese, alignment, fitting, and font fallback.
#include "engine/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace td;

namespace {

// Reduces a layout to its line texts, so a wrapping case can be compared in one go and a failure
// prints the actual breaks.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) out.push_back(l.text);
    return out;
}

TextSettings Settings(const char* font = Font::kDefault, int size = 20) {
    TextSettings s;
    s.font = Font::Get(font);
    s.font_size = size;
    // Lines past the bottom are kept, so line counts in the wrapping tests depend on width alone.
    // Tests about truncation switch this themselves.
    s.vertical_overflow = VerticalWrapMode::Overflow;
    return s;
}

// Box widths are derived from measured text, not fixed numbers, which keeps the cases independent
// of the font's exact metrics.
float Width(const std::string& text, const TextSettings& s) { return TextLayout::PreferredSize(text, s).x; }

TEST(TextLayoutTest, EnglishWrapsAtSpacesAndBreaksOverlongWords) {
    TextSettings s = Settings();
    float wordsFit = Width("tower here", s) + 1;  // room for "tower here" but not "Place a tower"
    // Checks the assumption behind the first case: if three words fitted, the expected break after
    // "a" would be wrong for this font.
    ASSERT_GT(Width("Place a tower", s), wordsFit);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A trailing newline opens an empty last line, while an empty string gives no line at all.
    const Case cases[] = {
        {"Place a tower here", wordsFit, {"Place a", "tower here"}},
        {"Place a tower here", 10000, {"Place a tower here"}},
        {"one\ntwo", 10000, {"one", "two"}},
        {"end\n", 10000, {"end", ""}},
        {"Place    a", Width("Place", s) + 1, {"Place", "a"}},  // spaces at a break vanish
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutResult r = TextLayout::Layout(c.text, s, Rect{0, 0, c.width, 1000});
        EXPECT_EQ(Lines(r), c.lines);
        // The small slack covers rounding. It applies to the wrapped text, where spaces dropped at
        // a break must not count towards the width.
        for (const auto& line : r.lines) EXPECT_LE(line.width, c.width + 1e-3f);
    }

    // A word wider than the line breaks between letters, keeping every letter.
    float narrow = Width("Super", s) + 1;
    TextLayoutResult r = TextLayout::Layout("Supercalifragilistic", s, Rect{0, 0, narrow, 1000});
    std::string joined;
    for (const auto& line : r.lines) {
        EXPECT_LE(line.width, narrow + 1e-3f);
        joined += line.text;
    }
    EXPECT_GT(r.lines.size(), 2u);
    // Joining the pieces has to restore the word exactly, so breaking may neither drop a letter
    // nor add a hyphen.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST(TextLayoutTest, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    TextSettings s = Settings(Font::kChinese);
    // Used as the unit for box widths, on the basis that Chinese characters in this font have
    // equal advances.
    float oneChar = Width("塔", s);
    struct Case {
        std::string text;
        int chars_per_line;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"金币不足无法升级", 3, {"金币不", "足无法", "升级"}},
        // "。" may not start a line: the character before it moves down with it.
        {"金币不足。", 4, {"金币不", "足。"}},
        // "（" may not end a line and "）" may not start one: with no other place to break,
        // the closing mark hangs past the edge.
        {"升级（塔）", 2, {"升级", "（塔）"}},
        // English inside Chinese still breaks at spaces.
        {"等级 level up", 3, {"等级", "level", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Half a unit of slack keeps rounding from pushing the last character that should fit onto
        // the next line.
        TextLayoutResult r = TextLayout::Layout(c.text, s, Rect{0, 0, oneChar * float(c.chars_per_line) + 0.5f, 1000});
        // Unlike the English cases, line width is not checked here, since "（塔）" is allowed to be
        // three characters wide in a box for two.
        EXPECT_EQ(Lines(r), c.lines);
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    TextSettings s = Settings();
    Rect box{10, 20, 300, 200};
    float w = Width("Hi", s);
    TextLayoutResult upper = TextLayout::Layout("Hi", s, box);
    // The y axis points up and the box ends at 20 + 200 = 220, so this is the distance from the
    // top edge down to the baseline. It is reused to predict the baseline in each case.
    float ascent = box.yMax() - upper.lines[0].baseline;
    // A rough sanity range for size 20: the baseline should lie between 10 and 24 units below the
    // top.
    EXPECT_GT(ascent, 0.5f * 20);
    EXPECT_LT(ascent, 1.2f * 20);
    float h = upper.height;
    struct Case {
        TextAnchor anchor;
        float x;         // where the line starts
        float baseline;
    };
    // Horizontally, the free space 300 - w goes half or fully to the left. Vertically, Middle puts
    // half of 200 - h above the text, and Lower puts the top of the text h above the box's bottom
    // at 20.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 220 - ascent},
        {TextAnchor::UpperCenter, 10 + (300 - w) / 2, 220 - ascent},
        {TextAnchor::MiddleRight, 310 - w, 220 - (200 - h) / 2 - ascent},
        {TextAnchor::LowerCenter, 10 + (300 - w) / 2, 20 + h - ascent},
    };
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayoutResult r = TextLayout::Layout("Hi", s, box);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_NEAR(r.glyphs[0].pen.x, c.x, 1e-3f);
        EXPECT_NEAR(r.lines[0].baseline, c.baseline, 1e-3f);
    }
}

TEST(TextLayoutTest, TruncationReportsWhetherTheLabelFits) {
    TextSettings s = Settings();
    s.vertical_overflow = VerticalWrapMode::Truncate;
    TextLayoutResult one = TextLayout::Layout("One", s, Rect{0, 0, 1000, 1000});
    // Height of one laid-out line, used to build boxes that hold exactly one line or less than
    // one.
    float lineBox = one.height;
    struct Case {
        std::string text;
        float height;
        size_t lines;
        bool fits;
    };
    // The second case keeps the one line that has room and reports the loss through fits. The last
    // keeps its line even in half the height, so a label that is too small still shows something.
    const Case cases[] = {
        {"One", lineBox + 1, 1, true},
        {"One\nTwo\nThree", lineBox + 1, 1, false},
        {"One\nTwo\nThree", 1000, 3, true},
        {"One", lineBox * 0.5f, 1, false},  // too small for a line: the first line still shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.height));
        TextLayoutResult r = TextLayout::Layout(c.text, s, Rect{0, 0, 1000, c.height});
        EXPECT_EQ(r.lines.size(), c.lines);
        EXPECT_EQ(r.fits, c.fits);
    }
    s.horizontal_overflow = HorizontalWrapMode::Overflow;
    // Without wrapping the text stays on one line, and although the height is ample, running past
    // a width of 50 counts as not fitting.
    EXPECT_FALSE(TextLayout::Layout("A rather long label", s, Rect{0, 0, 50, 1000}).fits);
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Settings();
    s.best_fit = true;
    s.min_size = 8;
    s.max_size = 60;
    s.vertical_overflow = VerticalWrapMode::Truncate;
    // No wrapping, so a larger size cannot be made to fit by breaking the word: the width and
    // height of the box limit it directly.
    s.horizontal_overflow = HorizontalWrapMode::Overflow;
    Rect box{0, 0, 200, 100};
    TextLayoutResult r = TextLayout::Layout("Settings", s, box);
    EXPECT_TRUE(r.fits);
    // Strictly between both limits, which shows that the box decided the size and not the ends of
    // the search range.
    EXPECT_GT(r.font_size, 8);
    EXPECT_LT(r.font_size, 60);
    TextSettings bigger = s;
    // Best fit has to be off here, or the search would choose a size again and ignore the one set
    // below. Failing at one size larger shows that the result was the largest.
    bigger.best_fit = false;
    bigger.font_size = r.font_size + 1;
    EXPECT_FALSE(TextLayout::Layout("Settings", bigger, box).fits);
}

TEST(TextLayoutTest, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xE4\xB8\xADz"), std::u32string(U"a中z"));
    // The sequence for 中 is cut after two of its three bytes. Each broken byte yields its own
    // replacement character, so two appear.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xE4\xB8"), std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));  // overlong '/'
    EXPECT_EQ(TextLayout::EncodeUtf8(U"金币+7"), "金币+7");
}

TEST(FontTest, ChineseInAnEnglishFontFallsBackGlyphByGlyph) {
    FontPtr dejavu = Font::Get(Font::kDefault);
    ASSERT_TRUE(dejavu->loaded());
    Font::Glyph latin = dejavu->Resolve(U'A', FontStyle::Normal);
    Font::Glyph han = dejavu->Resolve(U'塔', FontStyle::Normal);
    ASSERT_NE(latin.face, nullptr);
    ASSERT_NE(han.face, nullptr);
    // The two characters come from different faces, which means that fallback is decided per
    // character and not for the whole text.
    EXPECT_NE(latin.face, han.face);
    // Glyph index 0 is the font's "missing glyph" box, so a nonzero index proves that the fallback
    // face really has the character.
    EXPECT_NE(han.index, 0);
    // Bold uses the bold face where there is one and thickens where there is not.
    EXPECT_NE(dejavu->Resolve(U'A', FontStyle::Bold).face, latin.face);
    // The flag tells the rasteriser to thicken the regular outline, because this font resolves to
    // no separate bold face for the character.
    EXPECT_TRUE(Font::Get(Font::kChinese)->Resolve(U'塔', FontStyle::Bold).synthetic_bold);
}

TEST(FontTest, GlyphsAreRasterisedOnDemandIntoTheAtlas) {
    GlyphAtlas atlas(256, 2);
    FontPtr f = Font::Get(Font::kChinese);
    Font::Glyph g = f->Resolve(U'金', FontStyle::Normal);
    // An entry is looked up by face, glyph index and pixel size, and is rasterised on the first
    // request.
    const GlyphAtlas::Entry& e = atlas.Get(g.face, g.index, 32, false);
    ASSERT_TRUE(e.page);
    EXPECT_GT(e.size.x, 10);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    atlas.Get(g.face, g.index, 32, false);
    EXPECT_EQ(atlas.glyphCount(), 1u);  // cached
    // Some of the glyph's pixels are covered.
    int covered = 0;
    // The entry stores its place as 0 to 1 coordinates, so multiplying by the page size of 256
    // gives the pixel range to scan.
    for (int y = int(e.uv_min.y * 256); y < int(e.uv_max.y * 256); ++y)
        for (int x = int(e.uv_min.x * 256); x < int(e.uv_max.x * 256); ++x) covered += e.page->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(covered, 20);
    // A space has no pixels and no page.
    EXPECT_FALSE(atlas.Get(g.face, f->Resolve(U' ', FontStyle::Normal).index, 32, false).page);

    // Filling past the last page empties the atlas at the next frame, never fails.
    for (char32_t c = U'一'; c < U'一' + 400; ++c) {
        Font::Glyph gg = f->Resolve(c, FontStyle::Normal);
        // At 40 pixels a 256-pixel page holds roughly 6 x 6 glyphs, so 400 different characters go
        // far beyond what two pages can take.
        atlas.Get(gg.face, gg.index, 40, false);
    }
    // Taken after the overfilling and before BeginFrame, to show that the reset belongs to the
    // frame start. The number rises by one, which marks entries from before as gone.
    uint64_t gen = atlas.generation();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.generation(), gen + 1);
    EXPECT_EQ(atlas.glyphCount(), 0u);
}

TEST(FontTest, MissingFontFileGivesOneMessageAndTheFallback) {
    // The failed load below is expected, so its message is kept out of the test output. Clearing
    // the log makes the later count start from zero.
    Log::SetQuiet(true);
    Log::Clear();
    Font::Register("Missing Sans", "/nonexistent/MissingSans.ttf");
    FontPtr f = Font::Get("Missing Sans");
    // The lookup still returns a usable font object, and loaded() is what tells that its own file
    // could not be read.
    EXPECT_FALSE(f->loaded());
    Font::Glyph g = f->Resolve(U'A', FontStyle::Normal);
    EXPECT_NE(g.face, nullptr);  // from the fallback chain
    TextSettings s;
    s.font = f;
    s.font_size = 20;
    EXPECT_EQ(TextLayout::Layout("Still shows", s, Rect{0, 0, 1000, 100}).lines.size(), 1u);
    // A second lookup of the same name must not log again, or a label asking for its font
    // repeatedly would flood the log.
    Font::Get("Missing Sans");
    int mentions = 0;
    for (const auto& line : Log::Recent()) mentions += line.find("MissingSans.ttf") != std::string::npos;
    EXPECT_EQ(mentions, 1);

    // Unknown names use the default font.
    EXPECT_EQ(Font::Get("No Such Font")->name(), Font::kDefault);

    // With no usable file at all, text still lays out with plain metrics and draws nothing.
    auto saved = Font::Fallbacks();
    // Removes the last source of real glyphs. The list is static, so the saved one has to be put
    // back below for later tests.
    Font::SetFallbacks({});
    TextLayoutResult r = TextLayout::Layout("Hello", s, Rect{0, 0, 1000, 100});
    EXPECT_EQ(Lines(r), std::vector<std::string>{"Hello"});
    // The width stays above zero although no face exists, so wrapping and alignment still have
    // something to work with.
    EXPECT_GT(r.width, 0);
    for (const auto& pg : r.glyphs) EXPECT_EQ(pg.glyph.face, nullptr);
    Font::SetFallbacks(saved);
    Log::SetQuiet(false);
}

}  // namespace
