/*
 * Draws the interface's pictures from geometry and caches them. An icon is a list of coats, each a
 * yes-or-no shape test with a colour gradient: Draw picks the coats and Paint samples them into a
 * texture. Boxes take another path, where RoundedBox works from the signed distance to the edge,
 * which gives it both the rim and a smooth border without extra samples. Pixels are filled in by a
 * callback when a texture is first drawn, so whatever a callback uses has to be captured by value.
 */
#include "screens/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace td {

namespace {

using Shape = std::function<bool(Vector2)>;

// One coat of an icon: where it lies (in -1..1, y up) and its colour from bottom to top.
struct Coat {
    // The test is asked once for each sample, and Grown asks it up to 13 times more often, so it
    // should stay cheap and free of side effects.
    Shape inside;
    Color bottom, top;
};

Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return glm::length(p - c) <= r; };
}
Shape Ring(Vector2 c, float r0, float r1) {
    return [=](Vector2 p) {
        const float d = glm::length(p - c);
        return d >= r0 && d <= r1;
    };
}
// `half` is the full half size with the rounding included. Shrinking the box by r leaves an inner
// box, and a point belongs to the shape when it lies within r of that. With half (0.1, 0.32) and r
// 0.08, the point (0.1, 0) gives q = (0.08, -0.24) and lies just on the edge, while the corner
// (0.1, 0.32) is about 0.113 away and falls outside.
Shape RoundBox(Vector2 c, Vector2 half, float r) {
    return [=](Vector2 p) {
        const Vector2 q = glm::abs(p - c) - half + Vector2(r);
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
    };
}
// A thick line with round ends. Clamping t keeps the nearest point between the ends: from (0, 0)
// to (0, 0.55), the point (0, 1) gives t = 1.82, clamped to 1, and a distance of 0.45. The ends
// must differ, or the division is 0 by 0.
Shape Segment(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) <= r;
    };
}
// Even-odd fill of a polygon.
Shape Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        bool in = false;
        // Counts the edges that a ray from p to the right crosses; an odd count means inside. j
        // trails i by one and starts at the last point, which closes the outline.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[i], b = pts[j];
            // The first test is false for a horizontal edge, so the division by b.y - a.y never
            // meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
}
Shape Any(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vector2 p) {
        for (const Shape& s : parts)
            if (s(p)) return true;
        return false;
    };
}
Shape Minus(Shape a, Shape b) {
    return [=](Vector2 p) { return a(p) && !b(p); };
}
// The shape grown by `d` in every direction (its outline coat).
Shape Grown(Shape s, float d) {
    // Tests p itself and then 12 points around it at distance d, 30 degrees apart; a hit means the
    // shape is about d away or nearer.
    return [=](Vector2 p) {
        if (s(p)) return true;
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            if (s(p + d * Vector2(std::cos(a), std::sin(a)))) return true;
        }
        return false;
    };
}
// Ten corners, 36 degrees apart and counter-clockwise, alternate between the outer and inner
// radius. The first lies at 90 degrees, so one tip points straight up. Polygon needs them in this
// order.
std::vector<Vector2> StarPoints(float outer, float inner, Vector2 c = Vector2(0)) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + r * Vector2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// Blends all four channels, alpha included; t = 0 gives a and t = 1 gives b, and t is not clamped.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Paints the coats in order, 4 x 4 samples a pixel, when the icon is first drawn.
TexturePtr Paint(std::vector<Coat> coats, int size = 64) {
    // The callback outlives this call, so it owns the coats by move and keeps its own copy of the
    // size.
    auto tex = std::make_shared<Texture2D>(size, size, "ui icon", [coats = std::move(coats), size](Texture2D& tex) {
        constexpr int kSub = 4;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        // Maps sub-sample centres to -1..1, with row 0 at the bottom. At size 64
                        // the first sample lies at (0 + 0.125) / 64 * 2 - 1 = -0.996 and the last
                        // at 0.996, so the grid is symmetric.
                        const Vector2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1,
                                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1);
                        float cr = 0, cg = 0, cb = 0, ca = 0;  // premultiplied
                        for (const Coat& coat : coats) {
                            if (!coat.inside(p)) continue;
                            // The gradient runs over the height of the whole picture, not of the
                            // coat: a sample at p.y = 0 gets the even mix however small the coat
                            // is.
                            const Color c = Mix(coat.bottom, coat.top, (p.y + 1) / 2);
                            // Lays this coat over those below it. White with alpha 0.7 over an
                            // opaque red of 0.9 gives 0.7 + 0.9 * 0.3 = 0.97, and alpha stays at
                            // 0.7 + 1 * 0.3 = 1. This is why the order of the coats matters.
                            cr = c.r * c.a + cr * (1 - c.a);
                            cg = c.g * c.a + cg * (1 - c.a);
                            cb = c.b * c.a + cb * (1 - c.a);
                            ca = c.a + ca * (1 - c.a);
                        }
                        r += cr, g += cg, b += cb, a += ca;
                    }
                const float n = kSub * kSub;
                a /= n;
                // Dividing by the alpha undoes the premultiplication, so edge pixels keep their
                // full colour and only fade. If 4 of 16 samples hit opaque white, alpha is 0.25
                // and red is 4 / 16 / 0.25 = 1. The test keeps empty pixels from dividing by zero.
                const Color out = a > 0 ? Color(r / n / a, g / n / a, b / n / a, a) : Color(0, 0, 0, 0);
                tex.SetPixel(x, y, out);
            }
    });
    // Keeps filtering at the border from picking up pixels of the opposite edge.
    tex->wrap = WrapMode::Clamp;
    return tex;
}

// A shape in two tones with a dark outline and a soft highlight: the look of the counters.
std::vector<Coat> Solid(Shape s, Color base, Color outline) {
    const Color light = Mix(base, Color::White(), 0.35f), dark = Mix(base, Color(0, 0, 0, 1), 0.25f);
    return {{Grown(s, 0.09f), outline, outline}, {s, dark, light}};
}
// A white symbol with a faint dark edge, for buttons of any colour.
std::vector<Coat> Symbol(Shape s) {
    const Color edge(0, 0, 0, 0.35f);
    return {{Grown(s, 0.07f), edge, edge}, {s, Color(0.9f, 0.92f, 0.95f, 1), Color::White()}};
}

// Shapes go from back to front: the body with its outline first, then the details laid over it.
// Each enumerator has its case; any other value falls through to an empty list, which Paint turns
// into a transparent picture.
std::vector<Coat> Draw(UiIcon icon) {
    const Color ink = Color::Hex(0x1a1a24);
    switch (icon) {
        case UiIcon::Heart: {
            Shape heart = [](Vector2 p) {
                // The curve below is about 1.1 wide to each side, so the factor 1.25 shrinks it to
                // fit, and the 0.15 moves its middle down to p.y = -0.12.
                const float x = p.x * 1.25f, y = p.y * 1.25f + 0.15f;
                const float a = x * x + y * y - 1;
                return a * a * a - x * x * y * y * y <= 0;
            };
            auto coats = Solid(heart, Color::Hex(0xe8364a), Color::Hex(0x5a0e18));
            coats.push_back({Circle(Vector2(-0.38f, 0.32f), 0.14f), Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0.7f)});
            return coats;
        }
        case UiIcon::Coin: {
            auto coats = Solid(Circle(Vector2(0), 0.82f), Color::Hex(0xf2b52a), Color::Hex(0x6a4408));
            coats.push_back({Ring(Vector2(0), 0.54f, 0.64f), Color::Hex(0xb07a14), Color::Hex(0xc8901c)});
            coats.push_back({RoundBox(Vector2(0), Vector2(0.1f, 0.32f), 0.08f), Color::Hex(0xb07a14), Color::Hex(0xc8901c)});
            coats.push_back({Circle(Vector2(-0.34f, 0.38f), 0.12f), Color(1, 1, 1, 0.75f), Color(1, 1, 1, 0.75f)});
            return coats;
        }
        case UiIcon::Gem: {
            // The two facets below reuse corners of this outline, so a change here has to be
            // carried over to them.
            const std::vector<Vector2> outline = {{-0.85f, 0.25f}, {-0.45f, 0.7f}, {0.45f, 0.7f}, {0.85f, 0.25f}, {0, -0.8f}};
            auto coats = Solid(Polygon(outline), Color::Hex(0x3aa0f0), Color::Hex(0x0c2a5a));
            coats.push_back({Polygon({{-0.45f, 0.7f}, {0.45f, 0.7f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}), Color::Hex(0xa8dcff),
                             Color::Hex(0xd8f0ff)});
            coats.push_back({Polygon({{-0.25f, 0.25f}, {0.25f, 0.25f}, {0, -0.8f}}), Color::Hex(0x2a80d0), Color::Hex(0x60b8ff)});
            return coats;
        }
        case UiIcon::Tower: {
            // A shaft, a wider foot and three battlements; the parts overlap, so that they merge
            // into one outline.
            Shape tower = Any({RoundBox(Vector2(0, -0.2f), Vector2(0.42f, 0.6f), 0.04f),
                               RoundBox(Vector2(0, -0.72f), Vector2(0.6f, 0.1f), 0.04f),
                               RoundBox(Vector2(-0.4f, 0.48f), Vector2(0.14f, 0.14f), 0.02f),
                               RoundBox(Vector2(0, 0.48f), Vector2(0.14f, 0.14f), 0.02f),
                               RoundBox(Vector2(0.4f, 0.48f), Vector2(0.14f, 0.14f), 0.02f)});
            auto coats = Solid(tower, Color::Hex(0x9aa8c0), Color::Hex(0x1c2430));
            coats.push_back({RoundBox(Vector2(0, -0.5f), Vector2(0.16f, 0.24f), 0.14f), ink, ink});
            coats.push_back({RoundBox(Vector2(0, 0.08f), Vector2(0.06f, 0.16f), 0.05f), ink, ink});
            return coats;
        }
        case UiIcon::Rock: {
            Shape rock = Polygon({{-0.85f, -0.6f}, {-0.7f, 0.05f}, {-0.3f, 0.5f}, {0.2f, 0.6f}, {0.65f, 0.3f}, {0.88f, -0.6f}});
            auto coats = Solid(rock, Color::Hex(0x8a8a92), Color::Hex(0x24242a));
            coats.push_back({Polygon({{-0.3f, 0.5f}, {0.2f, 0.6f}, {0.05f, 0.1f}, {-0.45f, 0.12f}}), Color::Hex(0xb8b8c0),
                             Color::Hex(0xd0d0d8)});
            return coats;
        }
        case UiIcon::Clock: {
            auto coats = Solid(Circle(Vector2(0), 0.82f), Color::Hex(0xe8eef6), Color::Hex(0x1c2430));
            coats.push_back({Segment(Vector2(0), Vector2(0, 0.55f), 0.08f), ink, ink});
            coats.push_back({Segment(Vector2(0), Vector2(0.4f, -0.1f), 0.08f), ink, ink});
            return coats;
        }
        case UiIcon::Pause:
            return Symbol(Any({RoundBox(Vector2(-0.3f, 0), Vector2(0.16f, 0.6f), 0.06f),
                               RoundBox(Vector2(0.3f, 0), Vector2(0.16f, 0.6f), 0.06f)}));
        case UiIcon::Play: return Symbol(Polygon({{-0.42f, -0.62f}, {-0.42f, 0.62f}, {0.62f, 0}}));
        case UiIcon::Restart: {
            // The wedge cuts the ring open at the upper right, roughly from 17 to 81 degrees, and
            // the triangle added next sits in that gap as an arrowhead pointing right.
            Shape arc = Minus(Ring(Vector2(0), 0.44f, 0.64f), Polygon({{0, 0}, {0.15f, 1}, {1, 1}, {1, 0.3f}}));
            return Symbol(Any({arc, Polygon({{0.2f, 0.9f}, {0.2f, 0.18f}, {0.82f, 0.58f}})}));
        }
        case UiIcon::Menu:
            return Symbol(Any({RoundBox(Vector2(0, 0.45f), Vector2(0.62f, 0.1f), 0.08f),
                               RoundBox(Vector2(0, 0), Vector2(0.62f, 0.1f), 0.08f),
                               RoundBox(Vector2(0, -0.45f), Vector2(0.62f, 0.1f), 0.08f)}));
        case UiIcon::Cards:
            // The back card is cut by a box 0.1 larger on each side than the front card, which
            // leaves a gap between the two. The star is a hole in the front card.
            return Symbol(Any({Minus(RoundBox(Vector2(-0.2f, 0.1f), Vector2(0.36f, 0.52f), 0.1f),
                                     RoundBox(Vector2(0.2f, -0.1f), Vector2(0.46f, 0.62f), 0.12f)),
                               Minus(RoundBox(Vector2(0.2f, -0.1f), Vector2(0.36f, 0.52f), 0.1f),
                                     Polygon(StarPoints(0.3f, 0.13f, Vector2(0.2f, -0.1f))))}));
        case UiIcon::Draw:
            return Symbol(Any({Minus(RoundBox(Vector2(0), Vector2(0.44f, 0.62f), 0.12f),
                                     Polygon(StarPoints(0.34f, 0.15f))),
                               Polygon(StarPoints(0.2f, 0.08f, Vector2(0.62f, 0.68f)))}));
        case UiIcon::Remove:
            return Symbol(Any({Minus(Polygon({{-0.42f, 0.36f}, {0.42f, 0.36f}, {0.32f, -0.72f}, {-0.32f, -0.72f}}),
                                     Any({RoundBox(Vector2(-0.13f, -0.2f), Vector2(0.05f, 0.36f), 0.04f),
                                          RoundBox(Vector2(0.13f, -0.2f), Vector2(0.05f, 0.36f), 0.04f)})),
                               RoundBox(Vector2(0, 0.5f), Vector2(0.58f, 0.08f), 0.06f),
                               RoundBox(Vector2(0, 0.64f), Vector2(0.18f, 0.08f), 0.05f)}));
        case UiIcon::Star: return Solid(Polygon(StarPoints(0.9f, 0.4f, Vector2(0, -0.05f))), Color::Hex(0xffc828), Color::Hex(0x6a4408));
        case UiIcon::Shop:
            // The handle is a ring without its part below 0.3, which is just the height of the
            // bag's top edge (-0.2 + 0.5).
            return Symbol(Any({Minus(RoundBox(Vector2(0, -0.2f), Vector2(0.6f, 0.5f), 0.12f),
                                     Circle(Vector2(0, -0.15f), 0.12f)),
                               Minus(Ring(Vector2(0, 0.3f), 0.24f, 0.36f), [](Vector2 p) { return p.y < 0.3f; })}));
        case UiIcon::Armor: {
            Shape shield = Polygon({{-0.68f, 0.62f}, {0, 0.82f}, {0.68f, 0.62f}, {0.6f, -0.1f}, {0, -0.85f}, {-0.6f, -0.1f}});
            auto coats = Solid(shield, Color::Hex(0x7a8aa8), Color::Hex(0x1a2030));
            coats.push_back({Polygon({{0, 0.64f}, {0.5f, 0.5f}, {0.44f, -0.05f}, {0, -0.6f}}), Color::Hex(0x5a6a88),
                             Color::Hex(0x6a7a98)});
            return coats;
        }
        case UiIcon::Regen:
            return Solid(Any({RoundBox(Vector2(0), Vector2(0.22f, 0.7f), 0.08f), RoundBox(Vector2(0), Vector2(0.7f, 0.22f), 0.08f)}),
                         Color::Hex(0x4ac86a), Color::Hex(0x0c3a18));
        case UiIcon::Speed:
            // The second chevron is the first one moved 0.7 to the right.
            return Solid(Any({Polygon({{-0.8f, 0.6f}, {-0.4f, 0.6f}, {0.05f, 0}, {-0.4f, -0.6f}, {-0.8f, -0.6f}, {-0.35f, 0}}),
                              Polygon({{-0.1f, 0.6f}, {0.3f, 0.6f}, {0.75f, 0}, {0.3f, -0.6f}, {-0.1f, -0.6f}, {0.35f, 0}})}),
                         Color::Hex(0x48c0e0), Color::Hex(0x0c3040));
        case UiIcon::Boss: {
            Shape skull = Any({Circle(Vector2(0, 0.15f), 0.66f), RoundBox(Vector2(0, -0.5f), Vector2(0.36f, 0.26f), 0.08f)});
            auto coats = Solid(skull, Color::Hex(0xf0ece4), Color::Hex(0x3a0c0c));
            coats.push_back({Circle(Vector2(-0.26f, 0.1f), 0.17f), ink, ink});
            coats.push_back({Circle(Vector2(0.26f, 0.1f), 0.17f), ink, ink});
            coats.push_back({Polygon({{0, -0.08f}, {-0.09f, -0.28f}, {0.09f, -0.28f}}), ink, ink});
            return coats;
        }
        case UiIcon::Info:
            return Symbol(Any({Circle(Vector2(0, 0.55f), 0.16f), RoundBox(Vector2(0, -0.2f), Vector2(0.14f, 0.46f), 0.06f)}));
        case UiIcon::Close:
            return Symbol(Any({Segment(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.13f),
                               Segment(Vector2(-0.5f, 0.5f), Vector2(0.5f, -0.5f), 0.13f)}));
        case UiIcon::Lock:
            // The ring is cut at 0.12, the top of the body (-0.3 + 0.42). The two small boxes span
            // 0.26 to 0.4 on either side, the same as the ring's radii, and carry its ends
            // straight down into the body.
            return Symbol(Any({RoundBox(Vector2(0, -0.3f), Vector2(0.55f, 0.42f), 0.1f),
                               Minus(Ring(Vector2(0, 0.18f), 0.26f, 0.4f), [](Vector2 p) { return p.y < 0.12f; }),
                               RoundBox(Vector2(-0.33f, 0.15f), Vector2(0.07f, 0.1f), 0),
                               RoundBox(Vector2(0.33f, 0.15f), Vector2(0.07f, 0.1f), 0)}));
    }
    return {};
}

// Signed distance to a rounded rectangle centred on the origin (negative inside).
float BoxDistance(Vector2 p, Vector2 half, float r) {
    // For half (60, 28) and r 12, the point (60, 0) gives q = (12, -16) and a distance of 0, and
    // the centre gives q = (-48, -16) and -28, the way to the nearest edge.
    const Vector2 q = glm::abs(p) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Draws a rounded box at 1 or 2 pixels a unit (small boxes sharper), `shade` giving the colour
// at each point from its distance to the edge (units, negative inside) and its height 0..1.
template <class Shade>
TexturePtr RoundedBox(Vector2 size, float radius, Shade shade) {
    // A 120 x 56 box becomes 240 x 112 pixels, while one 400 wide keeps one pixel a unit. The
    // lower limit of 4 pixels below keeps tiny sizes drawable.
    const float k = std::max(size.x, size.y) <= 300 ? 2.0f : 1.0f;
    const int w = std::max(4, static_cast<int>(std::lround(size.x * k))), h = std::max(4, static_cast<int>(std::lround(size.y * k)));
    const Vector2 half = size / 2.0f;
    // Corners cannot be rounder than half the shorter side; at that limit the box has fully round
    // ends.
    radius = std::min(radius, std::min(half.x, half.y));
    // Painted when first drawn.
    auto tex = std::make_shared<Texture2D>(w, h, "ui box", [=](Texture2D& tex) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vector2 p((static_cast<float>(x) + 0.5f) / k - half.x, (static_cast<float>(y) + 0.5f) / k - half.y);
                const float d = BoxDistance(p, half, radius);
                Color c = shade(d, (p.y + half.y) / size.y);
                // Fades the border over one pixel: d * k is the distance in pixels, so alpha is
                // halved on the edge itself, whole from half a pixel inside and 0 from half a
                // pixel outside.
                c.a *= std::clamp(0.5f - d * k, 0.0f, 1.0f);
                tex.SetPixel(x, y, c);
            }
    });
    tex->wrap = WrapMode::Clamp;
    return tex;
}

}  // namespace

TexturePtr UiArt::Icon(UiIcon icon) {
    static std::map<UiIcon, TexturePtr> made;
    // The lookup adds a null entry for a new icon, and the reference lets the next line fill it in
    // place. The map keeps its share, so a picture stays alive after its last user is gone.
    TexturePtr& t = made[icon];
    if (!t) t = Paint(Draw(icon));
    return t;
}

TexturePtr UiArt::Box(Vector2 size, float radius) {
    static std::map<std::tuple<int, int, int>, TexturePtr> made;
    // The key holds whole units: 120.2 and 120.9 share one picture, drawn at whichever size was
    // asked for first.
    TexturePtr& t = made[{static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius)}];
    if (!t)
        t = RoundedBox(size, radius, [](float d, float v) {
            if (d > -1.6f) return Color(0.5f, 0.5f, 0.52f, 1);                     // rim
            // The light band covers the top 3/56 of the height, 3 units in a box 56 high, of which
            // the rim above has already taken 1.6.
            if (v > 1 - 3.0f / 56) return Color(1, 1, 1, 1);                        // top light
            // Runs from 0.78 at the bottom to nearly 0.95 below the light band.
            const float l = 0.78f + 0.17f * v;
            return Color(l, l, l, 1);
        });
    return t;
}

TexturePtr UiArt::Frame(Vector2 size, float radius, Color fill, Color rim) {
    static std::map<std::tuple<int, int, int, uint32_t, uint32_t>, TexturePtr> made;
    // Packs a colour into 8 bits a channel so that it can be part of the key: (1, 0, 0.5, 1)
    // becomes 0xff0080ff. The channels are unsigned before the shift, as 255 << 24 would not fit a
    // signed int.
    auto key32 = [](Color c) {
        auto b = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
        return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
    };
    TexturePtr& t = made[{static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius), key32(fill), key32(rim)}];
    if (!t)
        t = RoundedBox(size, radius, [=](float d, float v) {
            if (d > -2.0f) return rim;
            return Mix(fill, Color(fill.r + 0.05f, fill.g + 0.05f, fill.b + 0.06f, fill.a), v);
        });
    return t;
}

}  // namespace td
