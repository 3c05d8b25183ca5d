/*
 * Paints the shared textures from formulas. Paint wraps a function of (u, v) in a Texture2D that
 * calls it for each texel later, and the public methods supply the formula and keep the result in
 * a static, so repeated calls return the same texture. Digits keeps a map by number instead,
 * guarded by a mutex. Disc, sparkle and ring are plain white and carry their shape in alpha alone.
 */
#include "models/ArtTextures.h"

#include "core/ArtNoise.h"
#include "data/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace td {

namespace {

// A texture from a function of the texel centre in [0, 1]^2, painted when first drawn.
TexturePtr Paint(int size, const char* name, std::function<Color(float, float)> f, WrapMode wrap = WrapMode::Clamp) {
    // The painter runs after Paint has returned, so it owns f and a copy of size. Whatever f
    // refers to must still exist then.
    auto t = std::make_shared<Texture2D>(size, size, name, [size, f = std::move(f)](Texture2D& t) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t.SetPixel(x, y, f((static_cast<float>(x) + 0.5f) / static_cast<float>(size), (static_cast<float>(y) + 0.5f) / static_cast<float>(size)));
    });
    t->wrap = wrap;
    return t;
}

// 5 x 7 digit shapes, top row first, bit 4 the left column.
const std::array<std::array<uint8_t, 7>, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

// Distance (in font cells) from point (u, v) to the inked cells of a digit laid at `left`.
float GlyphDistance(int digit, float left, float u, float v) {
    float best = 1e9f;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            // Column 0 tests 0x10, the leftmost bit, and column 4 tests 0x01.
            if (!(kDigits[static_cast<size_t>(digit)][static_cast<size_t>(row)] & (0x10 >> col))) continue;
            // v grows upward while the rows are listed from the top, so row 0 is centred at 6.5
            // and row 6 at 0.5.
            float cx = left + static_cast<float>(col) + 0.5f, cy = 6.5f - static_cast<float>(row);
            // Measured to the cell's square, not its centre: 0 anywhere inside, and 0.3 for a
            // point 0.8 to the side of the centre. Neighbouring cells therefore join without
            // seams.
            float dx = std::max(std::fabs(u - cx) - 0.5f, 0.0f), dy = std::max(std::fabs(v - cy) - 0.5f, 0.0f);
            best = std::min(best, std::hypot(dx, dy));
        }
    return best;
}

}  // namespace

TexturePtr ArtTextures::SoftDisc() {
    static TexturePtr t = Paint(64, "art/soft_disc", [](float u, float v) {
        // Doubling makes r equal 1 at the middle of each side; the corners go beyond 1 and are
        // clamped to alpha 0 below.
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float a = std::clamp(1 - r, 0.0f, 1.0f);
        // The curve is flat at both ends, so neither the centre nor the rim shows an edge. Halfway
        // out, a is 0.5 and so is the alpha.
        return Color(1, 1, 1, a * a * (3 - 2 * a));
    });
    return t;
}

TexturePtr ArtTextures::Puff() {
    static TexturePtr t = Paint(64, "art/puff", [](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float n = ArtNoise::Fbm(u * 5, v * 5, 3, 7);
        // The noise changes how quickly alpha falls, which makes the outline uneven: at noise 0
        // this factor reaches zero at r = 1.25, at noise 1 already near 0.77.
        float a = std::clamp(1.0f - r * (0.8f + 0.5f * n), 0.0f, 1.0f) * ArtNoise::SmoothStep(1.0f, 0.75f, r);
        float shade = 0.82f + 0.18f * (v - 0.5f) + 0.1f * n;  // lit from above
        // The gain turns an alpha of 0.625 or more fully opaque, leaving a solid middle inside the
        // soft edge.
        return Color(shade, shade, shade, std::min(1.0f, a * 1.6f));
    });
    return t;
}

TexturePtr ArtTextures::Sparkle() {
    static TexturePtr t = Paint(64, "art/sparkle", [](float u, float v) {
        float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
        // The first term is the upright arm, the second the level one. Each is gone 1/9 to the
        // side and at about 0.91 along its length, short of the texture's edge.
        float cross = std::max(0.0f, 1 - x * 9 - y * 1.1f) + std::max(0.0f, 1 - y * 9 - x * 1.1f);
        float core = std::max(0.0f, 1 - std::hypot(x, y) * 2.2f);
        float a = std::clamp(cross + core * core, 0.0f, 1.0f);
        return Color(1, 1, 1, a);
    });
    return t;
}

TexturePtr ArtTextures::Ring() {
    static TexturePtr t = Paint(128, "art/ring", [](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        // The rim peaks at r = 0.95 and fades out by 0.91 and 0.99, so the circle is not cut off
        // at the sides.
        float rim = std::clamp(1 - std::fabs(r - 0.95f) / 0.04f, 0.0f, 1.0f);
        float fill = r < 0.95f ? 0.1f + 0.1f * r * r : 0.0f;
        return Color(1, 1, 1, std::clamp(rim + fill, 0.0f, 1.0f));
    });
    return t;
}

TexturePtr ArtTextures::Meadow() {
    static TexturePtr t = [] {
        // The painter captures this by reference and runs later, so it must refer to lasting
        // palette data, not to a local copy.
        const Palette::Floor& f = Palette::Get().floor;
        TexturePtr tex = Paint(256, "art/meadow", [&f](float u, float v) {
            float n = ArtNoise::Fbm(u * 9, v * 9, 4, 91);
            Color c = Color::Lerp(f.grass_dark, f.border, n);
            float fine = ArtNoise::Value(u * 90, v * 90, 93);
            float k = 0.9f + 0.12f * fine;
            return Color(c.r * k, c.g * k, c.b * k, 1);
        });
        return tex;
    }();
    return t;
}

TexturePtr ArtTextures::Digits(int number) {
    // Clamping before the lookup limits the cache to 100 entries and the layout to one or two
    // digits.
    number = std::clamp(number, 0, 99);
    static std::map<int, TexturePtr> cache;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // A new number gets an empty pointer here, filled below while the lock is still held. Map
    // entries don't move, so the reference stays good.
    TexturePtr& t = cache[number];
    if (t) return t;
    std::vector<int> digits;
    if (number >= 10) digits.push_back(number / 10);
    digits.push_back(number % 10);
    // Lay the digits in a font grid centred in the texture, one cell gap between them.
    float width = static_cast<float>(digits.size()) * 5 + static_cast<float>(digits.size() - 1);
    // The larger side plus 1.5 cells of margin all round: one digit is 5 wide and gives 10, two
    // are 11 wide and give 14.
    float span = std::max(width, 7.0f) + 3.0f;
    Color ink(1, 1, 1, 1), edge = Palette::Get().ui.text;
    // Captured by value, because painting happens when these locals are gone.
    t = Paint(64, "art/digits", [=](float u, float v) {
        float gx = (u - 0.5f) * span + width * 0.5f, gy = (v - 0.5f) * span + 3.5f;
        float d = 1e9f;
        for (size_t i = 0; i < digits.size(); ++i) d = std::min(d, GlyphDistance(digits[i], static_cast<float>(i) * 6, gx, gy));
        float px = span / 64.0f;  // one texel, in font cells
        // Both edges fade over one texel. The fill ends about 0.08 cells outside the ink and the
        // outline about 0.55, and the band between them shows the edge colour.
        float fill = std::clamp(0.5f - (d - 0.08f) / px, 0.0f, 1.0f);
        float outline = std::clamp(0.5f - (d - 0.55f) / px, 0.0f, 1.0f);
        Color c = Color::Lerp(edge, ink, fill);
        return Color(c.r, c.g, c.b, outline);
    });
    t->filter = FilterMode::Bilinear;
    return t;
}

}  // namespace td
