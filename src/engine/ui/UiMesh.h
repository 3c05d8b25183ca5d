// Geometry a UI graphic hands to the renderer: triangles in the graphic's local units (origin
// at its pivot), with texture coordinates and a colour per vertex, one texture per mesh.
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <memory>
#include <vector>

namespace td {

class Material;

struct UiVertex {
    Vector2 position{0};
    Vector2 uv{0};
    Color color;
};

struct UiMesh {
    TexturePtr texture;                  // null draws untextured (white)
    std::shared_ptr<Material> material;  // null for the default UI look
    std::vector<UiVertex> vertices;      // three per triangle

    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    // Axis-aligned quad; uv follows the corners (v up).
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c) {
        UiVertex v0{min, uvMin, c}, v1{{min.x, max.y}, {uvMin.x, uvMax.y}, c}, v2{max, uvMax, c},
            v3{{max.x, min.y}, {uvMax.x, uvMin.y}, c};
        AddTriangle(v0, v1, v2);
        AddTriangle(v0, v2, v3);
    }
    // Area covered by the triangles (for tests and sanity checks).
    float Area() const {
        float a = 0;
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
            Vector2 p = vertices[i].position, q = vertices[i + 1].position, r = vertices[i + 2].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
};

inline Color MultiplyColor(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace td
