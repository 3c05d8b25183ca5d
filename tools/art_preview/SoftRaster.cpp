/*
 * Draws a world as a camera sees it, on the CPU, and saves the picture as a PNG. Render lights and
 * projects the mesh vertices, clips triangles at the near plane and passes them to DrawTriangle,
 * which fills one shared colour and depth buffer. Opaque meshes come first, then see-through ones
 * from far to near, then particles, because blending needs what lies behind to be in the buffer
 * already. The buffer is ss times the picture's size along each side and is averaged down at the
 * end. Rows run from bottom to top until WritePng turns them over.
 */
#include "SoftRaster.h"

#include "engine/Device.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace td::preview {

namespace {

// Sizes are in buffer pixels, after the ss factor. Both arrays hold w * h entries, row by row;
// colour may exceed 1 until the PNG is written.
struct Target {
    int w, h;
    std::vector<Vector3> color;
    std::vector<float> depth;
};

// clip stays beside sp because clipping and perspective-correct blending need its w. For a vertex
// nearer than the near plane sp means nothing; clipping replaces such vertices before drawing.
struct V {
    Vector4 clip;
    Vector3 sp;  // screen x, y, ndc z
    Vector4 col;
    Vector2 uv;
};

Vector4 Sample(const Texture2D* tex, Vector2 uv) {
    // White leaves the colour it is multiplied with unchanged.
    if (!tex || tex->pixels().empty()) return Vector4(1);
    auto wrap = [&](float v) { return tex->wrap == WrapMode::Repeat ? v - std::floor(v) : std::clamp(v, 0.0f, 1.0f); };
    // Texel centres lie at half coordinates, hence the 0.5. On a texture 4 wide, u = 0.5 gives x =
    // 1.5, an even mix of texels 1 and 2.
    float x = wrap(uv.x) * tex->width() - 0.5f, y = wrap(uv.y) * tex->height() - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto px = [&](int xi, int yi) {
        if (tex->wrap == WrapMode::Repeat) {
            // C++ keeps the sign in %, so the width is added and % taken again: -1 on a width of 4
            // becomes 3. Filtering does ask for -1, at u = 0.
            xi = ((xi % tex->width()) + tex->width()) % tex->width();
            yi = ((yi % tex->height()) + tex->height()) % tex->height();
        } else {
            xi = std::clamp(xi, 0, tex->width() - 1);
            yi = std::clamp(yi, 0, tex->height() - 1);
        }
        const uint8_t* p = &tex->pixels()[(static_cast<size_t>(yi) * tex->width() + xi) * 4];
        return Vector4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    if (tex->filter == FilterMode::Point) return px(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return glm::mix(glm::mix(px(x0, y0), px(x0 + 1, y0), fx), glm::mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx), fy);
}

void DrawTriangle(Target& t, const V& a, const V& b, const V& c, const Texture2D* tex, BlendMode blend, bool zwrite) {
    // The box is cut to the target, which keeps every index below within the buffers.
    float minx = std::max(0.0f, std::floor(std::min({a.sp.x, b.sp.x, c.sp.x})));
    float maxx = std::min(float(t.w - 1), std::ceil(std::max({a.sp.x, b.sp.x, c.sp.x})));
    float miny = std::max(0.0f, std::floor(std::min({a.sp.y, b.sp.y, c.sp.y})));
    float maxy = std::min(float(t.h - 1), std::ceil(std::max({a.sp.y, b.sp.y, c.sp.y})));
    // Twice the signed area. Dividing the weights by it makes them positive inside for either
    // winding, so back faces are drawn too; a triangle without area leaves here, before that
    // division.
    float area = (b.sp.x - a.sp.x) * (c.sp.y - a.sp.y) - (c.sp.x - a.sp.x) * (b.sp.y - a.sp.y);
    if (std::fabs(area) < 1e-9f) return;
    float iwa = 1 / a.clip.w, iwb = 1 / b.clip.w, iwc = 1 / c.clip.w;
    for (int y = int(miny); y <= int(maxy); ++y)
        for (int x = int(minx); x <= int(maxx); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float w0 = ((b.sp.x - px) * (c.sp.y - py) - (c.sp.x - px) * (b.sp.y - py)) / area;
            float w1 = ((c.sp.x - px) * (a.sp.y - py) - (a.sp.x - px) * (c.sp.y - py)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Depth after the divide is linear across the screen, so the plain weights serve;
            // colour and uv are not and need the corrected ones.
            float z = w0 * a.sp.z + w1 * b.sp.z + w2 * c.sp.z;
            size_t i = static_cast<size_t>(y) * t.w + x;
            // At equal depth the surface drawn first stays.
            if (z >= t.depth[i]) continue;
            // Weights each corner by 1 / w, so nearer ones count for more: halfway between corners
            // with w 1 and 3, the shares are 0.5 and 0.167, which scale to 0.75 and 0.25.
            float p0 = w0 * iwa, p1 = w1 * iwb, p2 = w2 * iwc, ps = p0 + p1 + p2;
            p0 /= ps, p1 /= ps, p2 /= ps;
            Vector4 col = a.col * p0 + b.col * p1 + c.col * p2;
            if (tex) col *= Sample(tex, a.uv * p0 + b.uv * p1 + c.uv * p2);
            Vector3 rgb(col);
            if (blend == BlendMode::Opaque) {
                t.color[i] = rgb;
            } else if (blend == BlendMode::Alpha) {
                t.color[i] = glm::mix(t.color[i], rgb, std::clamp(col.w, 0.0f, 1.0f));
            } else {
                t.color[i] += rgb * std::clamp(col.w, 0.0f, 1.0f);
            }
            // See-through surfaces are tested against the depth but leave it alone, so they do not
            // hide what is drawn after them.
            if (zwrite) t.depth[i] = z;
        }
}

struct Drawable {
    const MeshRenderer* renderer;
    float distance;
};

}  // namespace

// width and height are those of the finished picture; ss is the number of samples along each side
// of a pixel and must be at least 1.
Image Render(const World& world, const Camera& camera, int width, int height, int ss) {
    Target t{width * ss, height * ss, {}, {}};
    // Global state: the screen size is still the enlarged buffer size after Render returns.
    Screen::SetSize(t.w, t.h);
    Color bg = camera.background_color;
    t.color.assign(static_cast<size_t>(t.w) * t.h, Vector3(bg.r, bg.g, bg.b));
    t.depth.assign(static_cast<size_t>(t.w) * t.h, 1.0f);
    Matrix4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Vector3 camPos = camera.transform()->position();

    const Light* light = Light::main();
    // Points from the surface towards the light, hence the minus sign; without a light, a white
    // one from above stands in.
    Vector3 toLight = light ? -light->direction() : Vec3::Normalize(Vector3(0.3f, 1, -0.4f));
    Vector3 lightColor = light ? Vector3(light->color.r, light->color.g, light->color.b) * light->intensity : Vector3(1);
    Color amb = RenderSettings::ambient_light;
    Vector3 ambient(amb.r, amb.g, amb.b);

    std::vector<Drawable> opaque, blended;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || !camera.SeesLayer(r->gameObject()->layer)) continue;
        const MaterialPtr& m = r->sharedMaterial();
        bool transparent = m && m->transparent();
        (transparent ? blended : opaque).push_back({r, Vec3::Distance(r->transform()->position(), camPos)});
    }
    // Ordered by the distance of each object's origin, not of its triangles. The opaque list needs
    // no sorting, since the depth test settles it.
    std::sort(blended.begin(), blended.end(), [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });

    auto draw = [&](const Drawable& d) {
        const MeshRenderer* r = d.renderer;
        const Mesh& mesh = *r->mesh;
        MaterialPtr m = r->sharedMaterial() ? r->sharedMaterial() : std::make_shared<Material>("Standard");
        bool lit = !m->shader() || m->shader()->lit;
        Color mc = m->color();
        Color em = m->GetColor("_EmissionColor");
        Vector4 st = m->GetVector("_MainTex_ST");
        // An all-zero scale and offset is taken as not set; used as it is, it would send every uv
        // to one point.
        if (st == Vector4(0)) st = Vector4(1, 1, 0, 0);
        TexturePtr tex = m->mainTexture();
        Matrix4 model = r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals at right angles to the surface when the model is
        // scaled unevenly.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        std::vector<V> vs(mesh.vertices.size());
        for (size_t i = 0; i < vs.size(); ++i) {
            V& v = vs[i];
            v.clip = vp * model * Vector4(mesh.vertices[i], 1);
            Vector3 ndc = Vector3(v.clip) / v.clip.w;
            // Maps -1..1 to the buffer: on a width of 200, an x of 0.5 lands at 150.
            v.sp = Vector3((ndc.x * 0.5f + 0.5f) * t.w, (ndc.y * 0.5f + 0.5f) * t.h, ndc.z);
            Color vc = mesh.colors.empty() ? Color::White() : mesh.colors[i];
            Vector4 col(vc.r * mc.r, vc.g * mc.g, vc.b * mc.b, vc.a * mc.a);
            // Light is worked out per vertex and blended across the triangle. A lit mesh needs a
            // normal for each vertex; an unlit one skips emission as well.
            if (lit) {
                Vector3 n = Vec3::Normalize(nm * mesh.normals[i]);
                Vector3 l = ambient + lightColor * std::max(0.0f, Vec3::Dot(n, toLight));
                col = Vector4(Vector3(col) * l + Vector3(em.r, em.g, em.b), col.w);
            }
            v.col = col;
            Vector2 uv = mesh.uv.empty() ? Vector2(0) : mesh.uv[i];
            v.uv = Vector2(uv.x * st.x + st.z, uv.y * st.y + st.w);
        }
        float nearW = camera.near_clip_plane;
        auto project = [&](V v) {
            Vector3 ndc = Vector3(v.clip) / v.clip.w;
            v.sp = Vector3((ndc.x * 0.5f + 0.5f) * t.w, (ndc.y * 0.5f + 0.5f) * t.h, ndc.z);
            return v;
        };
        // Leaves sp unset, so project must follow. Blending before the divide by w is what keeps
        // the new point on the edge.
        auto lerp = [](const V& a, const V& b, float k) {
            V v;
            v.clip = glm::mix(a.clip, b.clip, k);
            v.col = glm::mix(a.col, b.col, k);
            v.uv = glm::mix(a.uv, b.uv, k);
            return v;
        };
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const V* tri[3] = {&vs[mesh.indices[i]], &vs[mesh.indices[i + 1]], &vs[mesh.indices[i + 2]]};
            // Clip against the near plane (w = near) so big ground planes still draw.
            std::vector<V> poly;
            // Keeps the corners in front and adds a point where an edge crosses: one corner in
            // front gives 3 points, two give 4, none leaves the polygon empty.
            for (int k = 0; k < 3; ++k) {
                const V& a = *tri[k];
                const V& b = *tri[(k + 1) % 3];
                bool ina = a.clip.w >= nearW, inb = b.clip.w >= nearW;
                if (ina) poly.push_back(a);
                // With near 0.3 and w going from 1.3 to -0.7, the factor is -1 / -2 = 0.5. The
                // divisor cannot be zero, as the ends lie on different sides.
                if (ina != inb) poly.push_back(project(lerp(a, b, (nearW - a.clip.w) / (b.clip.w - a.clip.w))));
            }
            // Draws the polygon as a fan from its first point: 4 points make two triangles, none
            // makes no triangle.
            for (size_t k = 1; k + 1 < poly.size(); ++k) DrawTriangle(t, poly[0], poly[k], poly[k + 1], tex.get(), m->blend(), !m->transparent());
        }
    };
    for (const Drawable& d : opaque) draw(d);
    for (const Drawable& d : blended) draw(d);

    // Particles: camera-facing squares.
    Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!camera.SeesLayer(ps->gameObject()->layer)) continue;
        MaterialPtr m = ps->material ? ps->material : std::make_shared<Material>("Particles");
        TexturePtr tex = m->mainTexture();
        Color mc = m->color();
        for (const Particle& p : ps->particles()) {
            Vector3 c = ps->WorldPosition(p);
            float s = ps->CurrentSize(p) * 0.5f;
            Color pc = ps->CurrentColor(p);
            Vector4 col(pc.r * mc.r, pc.g * mc.g, pc.b * mc.b, pc.a * mc.a);
            Vector3 corners[4] = {c - right * s - up * s, c + right * s - up * s, c + right * s + up * s, c - right * s + up * s};
            Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            V q[4];
            bool ok = true;
            for (int k = 0; k < 4; ++k) {
                q[k].clip = vp * Vector4(corners[k], 1);
                // A square with any corner nearer than the near plane is dropped whole, not
                // clipped like a mesh.
                if (q[k].clip.w < camera.near_clip_plane) ok = false;
                Vector3 ndc = Vector3(q[k].clip) / q[k].clip.w;
                q[k].sp = Vector3((ndc.x * 0.5f + 0.5f) * t.w, (ndc.y * 0.5f + 0.5f) * t.h, ndc.z);
                q[k].col = col;
                q[k].uv = uvs[k];
            }
            if (!ok) continue;
            // An opaque material is blended all the same, so that the particle's alpha still
            // counts.
            BlendMode blend = m->blend() == BlendMode::Opaque ? BlendMode::Alpha : m->blend();
            DrawTriangle(t, q[0], q[1], q[2], tex.get(), blend, false);
            DrawTriangle(t, q[0], q[2], q[3], tex.get(), blend, false);
        }
    }

    Image out{width, height, std::vector<float>(static_cast<size_t>(width) * height * 3, 0.0f)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vector3 sum(0);
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) sum += t.color[static_cast<size_t>(y * ss + j) * t.w + x * ss + i];
            // Plain mean of the ss * ss samples, which smooths edges: with ss = 2, four buffer
            // pixels make one.
            sum /= float(ss * ss);
            size_t o = (static_cast<size_t>(y) * width + x) * 3;
            out.rgb[o] = sum.x, out.rgb[o + 1] = sum.y, out.rgb[o + 2] = sum.z;
        }
    return out;
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes(static_cast<size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width * 3; ++x) {
            // PNG rows start at the top, so the order is reversed: with 3 rows, file row 0 takes
            // image row 2.
            float v = image.rgb[static_cast<size_t>(image.height - 1 - y) * image.width * 3 + x];
            // The exponent of 1 leaves the value as it is. Clamping keeps bright sums from
            // wrapping round in a byte, and the added 0.5 rounds: 0.5 becomes 128.
            bytes[static_cast<size_t>(y) * image.width * 3 + x] = static_cast<uint8_t>(std::clamp(std::pow(std::clamp(v, 0.0f, 1.0f), 1.0f), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return stbi_write_png(path.c_str(), image.width, image.height, 3, bytes.data(), image.width * 3) != 0;
}

}  // namespace td::preview
