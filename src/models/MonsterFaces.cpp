/*
 * Paints each monster expression texel by texel from signed distances, in face coordinates where u
 * and v run from 0 to 1 and v points up. The shape helpers return a distance that is negative
 * inside, Cover turns it into soft-edged opacity, and FacePainter stacks the results back to front
 * into one colour. Texture runs that painter over the whole image and caches one shared texture
 * per expression behind a lock. Name and Texture wrap the index the same way, so the painter sees
 * only 0 to 5.
 */
#include "models/MonsterFaces.h"

#include "data/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace td {

namespace {

constexpr int kSize = 128;
constexpr float kPx = 1.0f / kSize;

// The edge fades over 1.3 texels centred on the outline: d = 0 gives 0.5, and 0.65 texel inside or
// outside gives 1 or 0.
float Cover(float d) { return std::clamp(0.5f - d / (1.3f * kPx), 0.0f, 1.0f); }

// Exact for a circle only. Scaling by the smaller radius understates distances along the longer
// axis, so the edge is a little softer there.
float Ellipse(float u, float v, float cx, float cy, float rx, float ry) {
    float dx = (u - cx) / rx, dy = (v - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

// Distance to an arc of a circle (centre, radius) between two angles (radians), as a stroke.
float Arc(float u, float v, float cx, float cy, float r, float from, float to, float width) {
    // atan2 yields -pi to pi, so `from` must be below `to` and an arc cannot cross the negative u
    // axis. Positive angles arch upward, negative ones sag.
    float a = std::atan2(v - cy, u - cx);
    if (a < from || a > to) {
        // Beyond the angles the nearest end point counts, which rounds the stroke's ends. `width`
        // is half the stroke's thickness.
        float ax = cx + r * std::cos(from), ay = cy + r * std::sin(from);
        float bx = cx + r * std::cos(to), by = cy + r * std::sin(to);
        return std::min(std::hypot(u - ax, v - ay), std::hypot(u - bx, v - by)) - width;
    }
    return std::fabs(std::hypot(u - cx, v - cy) - r) - width;
}

float Segment(float u, float v, float ax, float ay, float bx, float by, float width) {
    float dx = bx - ax, dy = by - ay;
    // Clamping t to the segment rounds its ends; the two ends must differ, or this divides by
    // zero.
    float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(u - (ax + t * dx), v - (ay + t * dy)) - width;
}

struct Layer {
    Color color;
    float coverage;
};

class FacePainter {
public:
    FacePainter(int expression, float u, float v) : e_(expression), u_(u), v_(v) {}

    Color Paint() const {
        const Palette::Monsters& m = Palette::Get().monsters;
        // Clear texels carry the blush colour, so filtering never draws dark fringes.
        Color out(m.blush.r, m.blush.g, m.blush.b, 0);
        // Source-over blending with unpremultiplied colour, hence the division by outA. The first
        // 0.55 blush over a clear texel gives alpha 0.55 and the pure blush colour.
        auto over = [&](Color c, float a) {
            if (a <= 0) return;
            float outA = a + out.a * (1 - a);
            if (outA <= 0) return;
            out = Color((c.r * a + out.r * out.a * (1 - a)) / outA, (c.g * a + out.g * out.a * (1 - a)) / outA,
                        (c.b * a + out.b * out.a * (1 - a)) / outA, outA);
        };
        // Cheeks.
        for (float side : {-1.0f, 1.0f}) over(m.blush, 0.55f * Cover(Ellipse(u_, v_, 0.5f + side * 0.33f, 0.4f, 0.085f, 0.05f)));
        // Later calls cover earlier ones, so the cheeks must come before the eyes and mouth.
        for (int side = 0; side < 2; ++side) Eye(side, over, m.eye);
        Mouth(over, m.eye);
        return out;
    }

private:
    template <class Over>
    void Eye(int side, Over& over, Color ink) const {
        float s = side == 0 ? -1.0f : 1.0f;
        float cx = 0.5f + s * 0.2f, cy = 0.56f;
        bool wink = e_ == 5 && side == 1;
        if (e_ == 0 || wink) {  // closed, smiling: ^ or >
            // The smaller of two distances joins the strokes into one shape, here a ">" with its
            // tip at cx + 0.04.
            float d = wink ? std::min(Segment(u_, v_, cx - 0.06f, cy + 0.04f, cx + 0.04f, cy, 0.014f),
                                      Segment(u_, v_, cx - 0.06f, cy - 0.04f, cx + 0.04f, cy, 0.014f))
                           : Arc(u_, v_, cx, cy - 0.03f, 0.06f, 0.35f, 2.8f, 0.014f);
            over(ink, Cover(d));
            return;
        }
        if (e_ == 4) {  // sleepy: a droopy line with lashes
            over(ink, Cover(Arc(u_, v_, cx, cy + 0.05f, 0.07f, -2.6f, -0.55f, 0.012f)));
            return;
        }
        float rx = e_ == 3 ? 0.05f : 0.075f, ry = e_ == 3 ? 0.06f : 0.092f;
        over(ink, Cover(Ellipse(u_, v_, cx, cy, rx, ry)));
        // Shine: a big and a small highlight, up and toward the middle of the face.
        over(Color::White(), Cover(Ellipse(u_, v_, cx - s * 0.02f - 0.01f, cy + ry * 0.35f, rx * 0.38f, ry * 0.32f)));
        // The fixed u offset does not mirror with the side, so the eyes at 0.3 and 0.7 get this
        // glint at 0.295 and 0.735.
        over(Color::White(), 0.85f * Cover(Ellipse(u_, v_, cx + s * 0.02f + 0.015f, cy - ry * 0.4f, rx * 0.18f, ry * 0.15f)));
        if (e_ == 2)  // cross brows, slanting down to the middle
            over(ink, Cover(Segment(u_, v_, cx - s * 0.08f, cy + 0.13f, cx + s * 0.05f, cy + 0.085f, 0.016f)));
    }

    template <class Over>
    void Mouth(Over& over, Color ink) const {
        const float cx = 0.5f, cy = 0.33f;
        Color inside(0.78f, 0.3f, 0.36f, 1);
        switch (e_) {
            case 0: {  // open smile
                float d = std::max(Ellipse(u_, v_, cx, cy + 0.01f, 0.06f, 0.05f), cy + 0.012f - v_);
                over(ink, Cover(d - 0.01f));
                over(inside, Cover(d + 0.004f));
                break;
            }
            case 1:  // a little "w"
                // Two sagging arcs of radius 0.025, centred 0.025 either side of cx, meet in the
                // middle.
                over(ink, Cover(std::min(Arc(u_, v_, cx - 0.025f, cy + 0.015f, 0.025f, -3.0f, -0.1f, 0.009f),
                                         Arc(u_, v_, cx + 0.025f, cy + 0.015f, 0.025f, -3.0f, -0.1f, 0.009f))));
                break;
            case 2:  // a pout
                over(ink, Cover(Arc(u_, v_, cx, cy - 0.04f, 0.045f, 0.6f, 2.55f, 0.01f)));
                break;
            case 3:  // "oh!"
                over(ink, Cover(Ellipse(u_, v_, cx, cy - 0.005f, 0.03f, 0.038f)));
                over(inside, Cover(Ellipse(u_, v_, cx, cy - 0.005f, 0.02f, 0.027f)));
                break;
            case 4:  // a small sleepy mouth
                over(ink, Cover(Segment(u_, v_, cx - 0.02f, cy, cx + 0.02f, cy, 0.008f)));
                break;
            default: {  // cheeky: a grin with the tongue out
                over(ink, Cover(Arc(u_, v_, cx, cy + 0.03f, 0.05f, -2.7f, -0.45f, 0.01f)));
                // The larger of two distances keeps only the overlap: the ellipse is cut flat at v
                // = 0.326, and being painted last it hides the grin line behind it.
                float tongue = std::max(Ellipse(u_, v_, cx + 0.015f, cy - 0.02f, 0.025f, 0.032f), v_ - (cy - 0.004f));
                over(Color(1, 0.5f, 0.58f, 1), Cover(tongue));
                break;
            }
        }
    }

    int e_;
    float u_, v_;
};

}  // namespace

const char* MonsterFaces::Name(int expression) {
    static const char* names[kCount] = {"happy", "cute", "cross", "surprised", "sleepy", "cheeky"};
    // The second modulo handles negatives, as C++ keeps the sign: -1 becomes 5, "cheeky".
    return names[((expression % kCount) + kCount) % kCount];
}

TexturePtr MonsterFaces::Texture(int expression) {
    static std::array<TexturePtr, kCount> cache;
    static std::mutex lock;
    // Held through creation too, so two threads asking at once cannot both build the same
    // expression.
    std::lock_guard<std::mutex> guard(lock);
    int e = ((expression % kCount) + kCount) % kCount;
    TexturePtr& t = cache[static_cast<size_t>(e)];
    if (t) return t;
    t = std::make_shared<Texture2D>(kSize, kSize, std::string("art/face_") + Name(e), [e](Texture2D& t) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples at texel centres, so x = 0 maps to about 0.004 and x = 127 to about
                // 0.996.
                float u = (static_cast<float>(x) + 0.5f) * kPx, v = (static_cast<float>(y) + 0.5f) * kPx;
                t.SetPixel(x, y, FacePainter(e, u, v).Paint());
            }
    });
    // Keeps filtering at the border from blending in texels of the opposite edge.
    t->wrap = WrapMode::Clamp;
    return t;
}

}  // namespace td
