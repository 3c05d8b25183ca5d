/*
 * Turns the painter's tile colours, and the colours of routes and marks, into those of the chosen
 * scheme. The scheme lives in one shared State, loaded from the preferences on first use, and the
 * colour queries read it through Current(). Set stores a new scheme, raises the version and sends
 * the lit tiles through PaintTile again. PaintTile keeps the given colour and the plain picture on
 * the material, so it can run on the same tile repeatedly, and takes patterned pictures from a
 * cache.
 */
#include "presentation/ComfortPalette.h"

#include "board/PaintTable.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture.h"

#include <map>
#include <memory>
#include <utility>

namespace td {

namespace {

enum class TileMark { None, Dots, Stripes, Hatch };

// Where a tile keeps the painter's own colour, for repainting it in another palette.
const char* const kAuthored = "_AuthoredColor";

struct State {
    bool loaded = false;
    HighlightScheme scheme = HighlightScheme::Standard;
    int version = 0;
};

// The preference is read once, on the first call; that load leaves version at 0, since it is no
// change of palette.
State& S() {
    static State s;
    if (!s.loaded) {
        s.loaded = true;
        s.scheme = ComfortPrefs::Palette();
    }
    return s;
}

// Okabe-Ito hues.
const Color kBlue = Color(0.0f, 0.45f, 0.70f, 1);
const Color kSky = Color(0.34f, 0.71f, 0.91f, 1);
const Color kOrange = Color(0.90f, 0.62f, 0.0f, 1);
const Color kYellow = Color(0.94f, 0.89f, 0.26f, 1);
const Color kVermillion = Color(0.84f, 0.37f, 0.0f, 1);
const Color kGreen = Color(0.0f, 0.62f, 0.45f, 1);

// Works on a 64 by 64 grid. Dots puts a 4 by 4 square in every other 8 by 8 cell, like a
// checkerboard: (3, 3) is on, (11, 3) is off.
bool MarkOn(TileMark mark, int x, int y) {
    switch (mark) {
        case TileMark::Dots: return ((x / 8) + (y / 8)) % 2 == 0 && (x % 8) >= 2 && (x % 8) < 6 && (y % 8) >= 2 && (y % 8) < 6;
        case TileMark::Stripes: return ((x + y) / 6) % 2 == 0;
        // Adding 640 keeps x - y positive down to -63; otherwise integer division would round
        // toward zero and widen the band around the diagonal.
        case TileMark::Hatch: return ((x + y) / 5) % 3 == 0 || ((x - y + 640) / 5) % 3 == 0;
        case TileMark::None: break;
    }
    return false;
}

// The tile's own picture with the mark cut into its alpha; one per picture and mark.
TexturePtr Marked(const TexturePtr& plain, TileMark mark) {
    static std::map<std::pair<TexturePtr, TileMark>, TexturePtr> made;
    auto key = std::make_pair(plain, mark);
    if (auto it = made.find(key); it != made.end()) return it->second;
    const int w = plain ? plain->width() : 64, h = plain ? plain->height() : 64;
    auto t = std::make_shared<Texture2D>(w, h, "comfort/marked");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = plain ? plain->GetPixel(x, y) : Color(1, 1, 1, 1);
            // Scaling to the 64 grid gives the mark the same proportions at any texture size: in a
            // 128 wide picture, x 100 tests column 50. Pixels off the mark keep 35% of their
            // alpha.
            if (!MarkOn(mark, x * 64 / w, y * 64 / h)) c.a *= 0.35f;
            t->SetPixel(x, y, c);
        }
    if (plain) t->filter = plain->filter, t->wrap = plain->wrap;
    made[key] = t;
    return t;
}

}  // namespace

HighlightScheme ComfortPalette::Current() { return S().scheme; }

void ComfortPalette::Set(HighlightScheme scheme) {
    State& s = S();
    const bool changed = s.scheme != scheme;
    // Must come before the repaint below, because PaintTile asks Current() which scheme to use.
    s.scheme = scheme;
    ComfortPrefs::SetPalette(scheme);
    if (!changed) return;
    ++s.version;
    // The tiles lit now show the new palette at once, not from the next highlight on.
    if (const PaintTable* painter = PaintTable::Instance.get())
        for (const auto& column : painter->grids)
            for (const Ref<MeshRenderer>& tile : column)
                if (tile && tile->material()->HasProperty(kAuthored))
                    PaintTile(*tile->material(), tile->material()->GetColor(kAuthored), *painter);
}

int ComfortPalette::Version() { return S().version; }

void ComfortPalette::PaintTile(Material& tile, Color authored, const PaintTable& painter) {
    // The tile's own picture is kept aside the first time, so a pattern can always be undone.
    if (!tile.GetTexture("_PlainTex") && tile.GetTexture("_MainTex")) tile.SetTexture("_PlainTex", tile.GetTexture("_MainTex"));
    const TexturePtr plain = tile.GetTexture("_PlainTex");
    // Set repaints from this value, since the painter's colour could not be recovered from a
    // substituted hue.
    tile.SetColor(kAuthored, authored);
    Color shown = authored;
    TileMark mark = TileMark::None;
    if (Current() == HighlightScheme::ColourBlind) {
        auto safe = [&](Color hue, TileMark m) {
            shown = Color(hue.r, hue.g, hue.b, authored.a);
            mark = m;
        };
        // The match is exact, so any other colour passes through unchanged and without a pattern.
        if (authored == painter.tower_color) safe(kBlue, TileMark::Dots);
        else if (authored == painter.update_color) safe(kYellow, TileMark::Stripes);
        else if (authored == painter.delete_color) safe(kVermillion, TileMark::Hatch);
    }
    tile.SetColor("_Color", shown);
    if (plain) tile.SetTexture("_MainTex", mark == TileMark::None ? plain : Marked(plain, mark));
}

Color ComfortPalette::Entrance(int index) {
    static const Color standard[] = {Color(1.0f, 0.86f, 0.35f, 0.85f), Color(0.45f, 0.9f, 1.0f, 0.85f),
                                     Color(1.0f, 0.5f, 0.85f, 0.85f)};
    static const Color safe[] = {kOrange, kSky, kGreen};
    // Negative indexes use the first colour and larger ones wrap: 4 gives entry 1.
    const int i = index < 0 ? 0 : index % 3;
    if (Current() == HighlightScheme::ColourBlind) return Color(safe[i].r, safe[i].g, safe[i].b, 0.9f);
    return standard[i];
}

ComfortPalette::Pattern ComfortPalette::EntrancePattern(int index) {
    if (Current() != HighlightScheme::ColourBlind) return Pattern::Solid;
    switch (index % 3) {
        case 1: return Pattern::Dashed;
        case 2: return Pattern::Dotted;
        default: return Pattern::Solid;
    }
}

Color ComfortPalette::Blocked() {
    return Current() == HighlightScheme::ColourBlind ? Color(kVermillion.r, kVermillion.g, kVermillion.b, 0.75f)
                                                      : Color(1.0f, 0.15f, 0.15f, 0.7f);
}

Color ComfortPalette::Allowed() {
    return Current() == HighlightScheme::ColourBlind ? Color(kSky.r, kSky.g, kSky.b, 0.55f)
                                                      : Color(1.0f, 1.0f, 1.0f, 0.45f);
}

// In the safe palette this shares its hue with Allowed and differs only in alpha, 0.3 against
// 0.55.
Color ComfortPalette::Range() {
    return Current() == HighlightScheme::ColourBlind ? Color(kSky.r, kSky.g, kSky.b, 0.3f) : Color(0.35f, 0.6f, 1.0f, 0.3f);
}

Color ComfortPalette::Bar() { return Current() == HighlightScheme::ColourBlind ? kOrange : Color::Hex(0x4aa8ff); }

}  // namespace td
