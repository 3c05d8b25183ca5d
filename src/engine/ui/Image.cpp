// UI image geometry, including partial fills. See Image.h.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Point where the ray from `c` at `deg` leaves `r` (c inside r or on its edge).
Vector2 RayToEdge(const Rect& r, Vector2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // Each side the ray heads towards gives a distance, and the smallest wins. In a 100 by 50
    // rectangle, from the centre (50, 25) at 0 degrees, only the right side counts: t = 50, giving
    // (100, 25). Direction parts within 1e-6 of zero are skipped, as at 90 degrees, where the
    // cosine is not exactly 0 and would give a meaningless distance.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    // Rounding can put the start a hair outside the rectangle, so a negative distance is held at 0
    // instead of stepping backwards.
    return c + d * std::max(t, 0.0f);
}

// The part of `r` swept from angle `start` by `sweep` degrees (negative is clockwise) around
// `c`, as a triangle fan. Corner directions inside the sweep become fan points.
void RadialFan(UiMesh& mesh, const Rect& r, Vector2 c, float start, float sweep, const Rect& uv, Color col) {
    if (std::fabs(sweep) < 1e-4f) return;
    auto vert = [&](Vector2 p) {
        // Texture coordinates follow the point's position within the whole rectangle, so a partial
        // fill crops the picture and does not squeeze it. A zero side uses fraction 0 to avoid
        // dividing by zero.
        Vector2 f{r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
        return UiVertex{p, {uv.x + f.x * uv.width, uv.y + f.y * uv.height}, col};
    };
    std::vector<float> angles{start};
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    std::vector<float> cornerSteps;
    for (Vector2 k : corners) {
        Vector2 d = k - c;
        // A corner that coincides with the centre has no direction; this happens in Radial90,
        // which sweeps around a corner.
        if (glm::length(d) < 1e-6f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Distance from start in the sweep's direction, in [0, 360).
        float step = Mathf::Repeat(sweep > 0 ? ang - start : start - ang, 360.0f);
        // Corners at either end of the sweep are left out, since the end angles already reach them
        // and would add empty triangles. For a square's lower-left corner swept from 90 by -90,
        // only the opposite corner at step 45 is kept, giving two triangles.
        if (step > 1e-4f && step < std::fabs(sweep) - 1e-4f) cornerSteps.push_back(step);
    }
    // The corner table has a fixed order, but the fan must advance in sweep order or its triangles
    // would overlap.
    std::sort(cornerSteps.begin(), cornerSteps.end());
    for (float s : cornerSteps) angles.push_back(sweep > 0 ? start + s : start - s);
    angles.push_back(start + sweep);
    UiVertex center = vert(c);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        mesh.AddTriangle(center, vert(RayToEdge(r, c, angles[i])), vert(RayToEdge(r, c, angles[i + 1])));
}

}  // namespace

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserve_aspect || !sprite || rect.width <= 0 || rect.height <= 0) return rect;
    // The aspect is that of the shown part in texels, so an atlas picture keeps its own shape. A
    // 200 by 100 texture shown whole gives 2; in a 100 by 100 rectangle the height becomes 50, and
    // a centred pivot moves y up by 25.
    float texAspect = (float(sprite->width()) * uv_rect.width) / std::max(1e-6f, float(sprite->height()) * uv_rect.height);
    Vector2 p = pivot();
    Rect r = rect;
    if (rect.width / rect.height > texAspect) {
        r.width = rect.height * texAspect;
        r.x += (rect.width - r.width) * p.x;
    } else {
        r.height = rect.width / texAspect;
        r.y += (rect.height - r.height) * p.y;
    }
    return r;
}

Vector2 Image::pivot() const {
    const auto* rt = rectTransform();
    return rt ? rt->pivot : Vector2(0.5f);
}

void Image::PopulateMesh(const Rect& rect, float, std::vector<UiMesh>& out) const {
    UiMesh mesh;
    mesh.texture = sprite;
    Color col = drawColor();
    Rect r = DrawRect(rect);
    Rect uv = uv_rect;
    Vector2 lo{r.x, r.y}, hi{r.xMax(), r.yMax()};
    Vector2 uvLo{uv.x, uv.y}, uvHi{uv.xMax(), uv.yMax()};
    float f = Mathf::Clamp01(fill_amount);
    // Simple ignores the fill settings, even a fill_amount of 0.
    if (type == Type::Simple) {
        mesh.AddQuad(lo, hi, uvLo, uvHi, col);
    } else if (f > 0) {
        switch (fill_method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            int axis = fill_method == FillMethod::Horizontal ? 0 : 1;
            // Any fill_origin other than 1 fills from the low end here; the radial cases clamp it
            // to 0..3 instead.
            bool fromMax = fill_origin == 1;
            float span = hi[axis] - lo[axis], uvSpan = uvHi[axis] - uvLo[axis];
            if (fromMax) {
                // Position and texture coordinate are cut by the same fraction. At 0.25 from the
                // right, a 200 wide picture keeps its last 50 units and the last quarter of its uv
                // span.
                lo[axis] = hi[axis] - span * f;
                uvLo[axis] = uvHi[axis] - uvSpan * f;
            } else {
                hi[axis] = lo[axis] + span * f;
                uvHi[axis] = uvLo[axis] + uvSpan * f;
            }
            mesh.AddQuad(lo, hi, uvLo, uvHi, col);
            break;
        }
        case FillMethod::Radial90: {
            // Corner, and the inward quarter from it (counter-clockwise start angle).
            static const float kStart[4] = {0, -90, 180, 90};
            int o = std::clamp(fill_origin, 0, 3);
            const Vector2 corner[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
            // Clockwise fills begin at the far side of the same quarter: origin 0 runs from 90
            // down to 0, counter-clockwise from 0 up to 90.
            float start = fill_clockwise ? kStart[o] + 90 : kStart[o];
            RadialFan(mesh, r, corner[o], start, (fill_clockwise ? -90.0f : 90.0f) * f, uv, col);
            break;
        }
        case FillMethod::Radial180: {
            static const float kStart[4] = {0, -90, 180, 90};
            int o = std::clamp(fill_origin, 0, 3);
            Vector2 mid = (lo + hi) * 0.5f;
            const Vector2 edge[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            // The half turn faces inward from the middle of the edge. For the bottom edge that is
            // 0 to 180, or 180 to 0 when clockwise.
            float start = fill_clockwise ? kStart[o] + 180 : kStart[o];
            RadialFan(mesh, r, edge[o], start, (fill_clockwise ? -180.0f : 180.0f) * f, uv, col);
            break;
        }
        case FillMethod::Radial360: {
            static const float kStart[4] = {-90, 0, 90, 180};
            int o = std::clamp(fill_origin, 0, 3);
            // Both directions share the start angle, as a full turn ends where it began.
            RadialFan(mesh, r, (lo + hi) * 0.5f, kStart[o], (fill_clockwise ? -360.0f : 360.0f) * f, uv, col);
            break;
        }
        }
    }
    // A filled image at amount 0 still appends its mesh, just without geometry.
    out.push_back(std::move(mesh));
}

}  // namespace td
