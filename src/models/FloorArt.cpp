#include "models/FloorArt.h"

#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "models/ArtKit.h"
#include "core/ArtNoise.h"
#include "data/Palette.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace td {

namespace {

constexpr int kT = FloorArt::kTilePixels;
constexpr int kSide = FloorArt::kTiles * kT;
constexpr float kPixel = 1.0f / kT;  // one pixel, in cells

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Soft coverage of a shape whose signed distance (cells, negative inside) is d.
float Cover(float d) { return std::clamp(0.5f - d / (1.2f * kPixel), 0.0f, 1.0f); }

float SegmentDistance(float x, float z, float ax, float az, float bx, float bz) {
    float dx = bx - ax, dz = bz - az;
    float t = std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), z - (az + t * dz));
}

// The end cell's courtyard: the cells around (14, 3) that nothing may be built on.
float PaveDistance(float x, float z) {
    auto box = [&](float x0, float z0, float x1, float z1) {
        float dx = std::max({x0 - x, 0.0f, x - x1}), dz = std::max({z0 - z, 0.0f, z - z1});
        float outside = std::hypot(dx, dz);
        float inside = std::min({x - x0, x1 - x, z - z0, z1 - z});
        return outside > 0 ? outside : -inside;
    };
    return std::min(box(12.5f, 1.5f, 16.5f, 4.5f), box(14.5f, 4.5f, 16.5f, 5.5f));
}

class Painter {
public:
    explicit Painter(const Palette& p) : f_(p.floor) {}

    Color At(float x, float z) const {
        Color c = Grass(x, z);
        c = Worn(c, x, z);
        float pave = PaveDistance(x, z) + (ArtNoise::Value(x * 9, z * 9, 71) - 0.5f) * 0.08f;
        // A soft edge where the lawn grows over the paving, a little ragged.
        float paved = ArtNoise::SmoothStep(0.05f, -0.05f, pave);
        if (paved > 0) c = Mix(Decorate(c, x, z), Paving(x, z), paved);
        else c = Decorate(c, x, z);
        return Lines(c, x, z, paved);
    }

private:
    Color Grass(float x, float z) const {
        float broad = ArtNoise::Fbm(x * 0.32f, z * 0.32f, 3, 11);
        Color c = Mix(f_.grass_dark, f_.grass_light, 0.2f + 0.75f * broad);
        // A mown lawn's checker, so cells read at a glance. It changes over smoothly right on the
        // cell line (under the drawn line), so neighbouring tiles still meet without a step.
        float checker = std::clamp(std::cos(Mathf::PI * x) / 0.08f, -1.0f, 1.0f) * std::clamp(std::cos(Mathf::PI * z) / 0.08f, -1.0f, 1.0f);
        c = Scale(c, 0.9775f + 0.0225f * checker);
        float blades = ArtNoise::Value(x * 26, z * 9, 13) * 0.6f + ArtNoise::Value(x * 11, z * 30, 17) * 0.4f;
        c = Scale(c, 0.93f + 0.12f * blades);
        float tips = ArtNoise::Value(x * 38 + 3, z * 38, 19);
        if (tips > 0.8f) c = Mix(c, f_.grass_tip, (tips - 0.8f) * 2.0f);
        return c;
    }

    // Bare earth where monsters come in from the entrances.
    Color Worn(Color c, float x, float z) const {
        float d = std::min({SegmentDistance(x, z, 5, 16.7f, 5, 15.7f), SegmentDistance(x, z, 1.3f, 7, 2.3f, 7),
                            SegmentDistance(x, z, 16.7f, 11, 15.7f, 11)});
        float edge = 0.26f + (ArtNoise::Value(x * 7, z * 7, 23) - 0.5f) * 0.12f;
        float t = ArtNoise::SmoothStep(edge + 0.08f, edge - 0.04f, d);
        Color earth = Scale(f_.path, 0.92f + 0.14f * ArtNoise::Value(x * 30, z * 30, 29));
        return Mix(c, earth, t * 0.8f);
    }

    // Running-bond paving stones, each its own shade, with soft grout.
    Color Paving(float x, float z) const {
        const float size = 0.5f;
        float row = std::floor(z / size);
        float shift = (static_cast<int>(row) & 1) ? size * 0.5f : 0.0f;
        float col = std::floor((x + shift) / size);
        float u = (x + shift) / size - col, v = z / size - row;
        float edge = std::min({u, 1 - u, v, 1 - v}) * size;
        float shade = 0.9f + 0.16f * ArtNoise::Hash(static_cast<int>(col), static_cast<int>(row), 31);
        Color stone = Scale(f_.pave, shade * (0.96f + 0.06f * ArtNoise::Value(x * 24, z * 24, 37)));
        Color grout = Scale(f_.pave, 0.7f);
        Color c = Mix(grout, stone, ArtNoise::SmoothStep(0.012f, 0.03f, edge));
        // A pale ring on the end cell itself: home.
        float r = std::hypot(x - 14, z - 3);
        float ring = std::fabs(r - 0.33f) - 0.035f;
        return Mix(c, Scale(f_.pave, 1.12f), Cover(ring) * 0.8f);
    }

    // Flowers and pebbles, kept inside the cells so lines stay clean.
    Color Decorate(Color c, float x, float z) const {
        int cx = static_cast<int>(std::floor(x + 0.5f)), cz = static_cast<int>(std::floor(z + 0.5f));
        float h = ArtNoise::Hash(cx, cz, 41);
        if (h < 0.2f) {
            int count = 2 + static_cast<int>(ArtNoise::Hash(cx, cz, 43) * 4);
            float ox = static_cast<float>(cx) + (ArtNoise::Hash(cx, cz, 47) - 0.5f) * 0.45f;
            float oz = static_cast<float>(cz) + (ArtNoise::Hash(cx, cz, 53) - 0.5f) * 0.45f;
            for (int i = 0; i < count; ++i) {
                float fx = ox + (ArtNoise::Hash(cx * 7 + i, cz, 59) - 0.5f) * 0.24f;
                float fz = oz + (ArtNoise::Hash(cx, cz * 7 + i, 61) - 0.5f) * 0.24f;
                float radius = 0.036f + 0.02f * ArtNoise::Hash(cx + i, cz - i, 67);
                size_t pick = static_cast<size_t>(ArtNoise::Hash(cx - i, cz + i, 73) * static_cast<float>(f_.flowers.size()));
                c = Flower(c, x - fx, z - fz, radius, f_.flowers[std::min(pick, f_.flowers.size() - 1)]);
            }
        } else if (h < 0.25f) {
            float px = static_cast<float>(cx) + (ArtNoise::Hash(cx, cz, 79) - 0.5f) * 0.4f;
            float pz = static_cast<float>(cz) + (ArtNoise::Hash(cx, cz, 83) - 0.5f) * 0.4f;
            c = Pebble(c, x - px, z - pz, 0.05f + 0.04f * ArtNoise::Hash(cx, cz, 89));
        }
        return c;
    }

    Color Flower(Color c, float dx, float dz, float radius, Color petal) const {
        // A shadow to the near side grounds it.
        float shadow = std::hypot(dx, dz + radius * 0.35f) - radius * 1.05f;
        c = Mix(c, Scale(c, 0.78f), Cover(shadow) * 0.6f);
        float r = std::hypot(dx, dz), a = std::atan2(dz, dx);
        float outline = r - radius * (0.62f + 0.38f * std::fabs(std::cos(2.5f * a)));
        c = Mix(c, petal, Cover(outline));
        Color heart = petal.r > 0.9f && petal.g > 0.8f && petal.b < 0.5f ? Color(1, 0.62f, 0.25f, 1) : Color(1, 0.85f, 0.3f, 1);
        return Mix(c, heart, Cover(r - radius * 0.32f));
    }

    Color Pebble(Color c, float dx, float dz, float radius) const {
        float shadow = std::hypot(dx * 0.9f, (dz + radius * 0.3f) * 1.3f) - radius;
        c = Mix(c, Scale(c, 0.7f), Cover(shadow) * 0.7f);
        float body = std::hypot(dx, dz * 1.35f) - radius;
        float light = std::clamp(0.85f + (-dx + dz) / radius * 0.25f, 0.6f, 1.2f);
        return Mix(c, Scale(f_.stone, light), Cover(body));
    }

    // Fine lines on the cell edges: thin enough to stay out of the way, there when looked for.
    Color Lines(Color c, float x, float z, float paved) const {
        float lx = std::fabs(x + 0.5f - std::round(x + 0.5f)), lz = std::fabs(z + 0.5f - std::round(z + 0.5f));
        float d = std::min(lx, lz) - 0.012f;
        Color line = Mix(f_.grid_line, Scale(f_.pave, 0.8f), paved);
        return Mix(c, line, Cover(d) * (0.55f - 0.2f * paved));
    }

    const Palette::Floor& f_;
};

// The whole picture, painted once: rows from the near edge (z = 1.5) up, as textures store them.
const std::vector<uint8_t>& Picture() {
    static std::vector<uint8_t> pixels;
    static std::once_flag once;
    std::call_once(once, [] {
        Painter painter(Palette::Get());
        pixels.resize(static_cast<size_t>(kSide) * kSide * 4);
        // Every pixel is a pure function of its place, so bands of rows paint side by side.
        auto band = [&painter](int from, int to) {
            for (int py = from; py < to; ++py)
                for (int px = 0; px < kSide; ++px) {
                    float x = 1.5f + (static_cast<float>(px) + 0.5f) * kPixel;
                    float z = 1.5f + (static_cast<float>(py) + 0.5f) * kPixel;
                    Color c = painter.At(x, z);
                    uint8_t* o = &pixels[(static_cast<size_t>(py) * kSide + px) * 4];
                    o[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
                    o[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
                    o[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
                    o[3] = 255;
                }
        };
        int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
        std::vector<std::thread> threads;
        for (int w = 1; w < workers; ++w) threads.emplace_back(band, kSide * w / workers, kSide * (w + 1) / workers);
        band(0, kSide / workers);
        for (std::thread& t : threads) t.join();
    });
    return pixels;
}

TexturePtr SoftSquare() {
    static TexturePtr tex = [] {
        const int n = 64;
        auto t = std::make_shared<Texture2D>(n, n, "art/highlight", [](Texture2D& t) {
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float u = std::fabs((static_cast<float>(x) + 0.5f) / n * 2 - 1), v = std::fabs((static_cast<float>(y) + 0.5f) / n * 2 - 1);
                    // Rounded square: solid middle, brighter rim, soft outer edge.
                    float qx = std::max(u - 0.7f, 0.0f), qy = std::max(v - 0.7f, 0.0f);
                    float d = std::hypot(qx, qy) + std::min(std::max(u, v) - 0.7f, 0.0f) - 0.22f;
                    float alpha = std::clamp(0.5f - d * 30.0f, 0.0f, 1.0f) * (0.55f + 0.45f * ArtNoise::SmoothStep(-0.12f, 0.0f, d));
                    t.SetPixel(x, y, Color(1, 1, 1, alpha));
                }
        });
        t->wrap = WrapMode::Clamp;
        return t;
    }();
    return tex;
}

MeshPtr TilePlane() {
    static MeshPtr plane = Mesh::Plane(2, 2);
    return plane;
}

}  // namespace

std::string FloorArt::TilePath(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits = "0" + digits;
    return "map/map_" + digits;
}

TexturePtr FloorArt::PaintTile(int n) {
    if (n < 1 || n > kTiles * kTiles) return nullptr;
    int r = (n - 1) / kTiles, c = (n - 1) % kTiles;
    // Tile (r, c) shows cell (2 + c, 16 - r); in the picture that cell starts at column c and
    // row 14 - r from the near edge.
    int x0 = c * kT, y0 = (kTiles - 1 - r) * kT;
    // The whole picture is painted when the first tile is drawn.
    auto tex = std::make_shared<Texture2D>(kT, kT, TilePath(n), [x0, y0](Texture2D& tex) {
        const std::vector<uint8_t>& pic = Picture();
        for (int y = 0; y < kT; ++y)
            std::copy_n(&pic[(static_cast<size_t>(y0 + y) * kSide + x0) * 4], kT * 4, &tex.pixels()[static_cast<size_t>(y) * kT * 4]);
    });
    tex->wrap = WrapMode::Clamp;  // repeat would blend in the far edge at the borders
    tex->filter = FilterMode::Bilinear;
    return tex;
}

void FloorArt::Register() {
    for (int n = 1; n <= kTiles * kTiles; ++n) Resources::RegisterTexture(TilePath(n), [n] { return PaintTile(n); });
}

GameObject* FloorArt::BuildTileTemplate(World& world, Transform* parent) {
    auto mat = std::make_shared<Material>("Standard");
    mat->name = "art/floor";
    return ArtKit::Part(world, parent, "floor", TilePlane(), mat);
}

GameObject* FloorArt::BuildFloor(World& world, Transform* boardParent) {
    GameObject* holder = ArtKit::Node(world, boardParent, "floor_picture", Vector3(2, 0, 2), Quat::Identity(), Vector3(0.5f));
    for (int r = 0; r < kTiles; ++r)
        for (int c = 0; c < kTiles; ++c) {
            int n = kTiles * r + c + 1;
            auto mat = std::make_shared<Material>("Standard");
            mat->name = "art/floor";
            TexturePtr tex = Resources::LoadTexture(TilePath(n));
            mat->SetMainTexture(tex ? tex : PaintTile(n));
            ArtKit::Part(world, holder->transform(), TilePath(n), TilePlane(), mat,
                         Vector3(2.0f * static_cast<float>(c), 0, 2.0f * static_cast<float>(kTiles - 1 - r)));
        }
    return holder;
}

GameObject* FloorArt::BuildHighlightTile(World& world, Transform* parent) {
    static MeshPtr quad = Mesh::Plane(0.96f, 0.96f);
    MaterialPtr mat = ArtKit::Transparent(Palette::Get().highlight_default, SoftSquare());
    return ArtKit::Part(world, parent, "grid", quad, mat);
}

}  // namespace td
