#include "board/CreateFloor.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <vector>

namespace td {

void CreateFloor::Remap(const Remapper& r) {
    r(floor_edit);
    r(floor);
}

std::string CreateFloor::TilePath(int n) { return std::string("map/map_") + (n < 10 ? "0" : "") + std::to_string(n); }

void CreateFloor::Start() {
    World& world = World::Current();
    if (floor_edit) world.Destroy(floor_edit.get());
    if (!floor) return;
    std::vector<MeshRenderer*> renderers;
    std::vector<TexturePtr> pictures;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int n = kSide * r + c + 1;
            GameObject* tile = world.Instantiate(floor.get(), transform(),
                                                 Vector3(2.0f * static_cast<float>(c), 0, 2.0f * static_cast<float>(kSide - 1 - r)));
            tile->name = "map_" + std::to_string(n);
            MeshRenderer* renderer = tile->GetComponentInChildren<MeshRenderer>();
            // Without its picture a tile keeps the template's plain look.
            TexturePtr picture = Resources::LoadTexture(TilePath(n));
            if (picture && renderer) renderer->material()->SetTexture("_MainTex", picture);
            renderers.push_back(renderer);
            pictures.push_back(picture);
        }
    DrawAsOne(renderers, pictures);
}

// The software renderer pays for every draw, and 225 tiles with a texture each were half of
// the board's draws: when every tile has a picture of one size and a mesh whose uvs stay in
// the tile, the pictures are copied into one texture in their places on the board and the
// tiles into one mesh on the holder, which draws instead of them. The tiles stay, hidden.
void CreateFloor::DrawAsOne(const std::vector<MeshRenderer*>& tiles, const std::vector<TexturePtr>& pictures) {
    if (tiles.size() != size_t(kSide) * kSide || !tiles[0] || !pictures[0] || pictures[0]->render_target) return;
    const int w = pictures[0]->width(), h = pictures[0]->height();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i] || !tiles[i]->mesh || !pictures[i] || pictures[i]->render_target) return;
        if (pictures[i]->width() != w || pictures[i]->height() != h || tiles[i]->mesh != tiles[0]->mesh) return;
    }
    const Mesh& tile = *tiles[0]->mesh;
    if (tile.uv.size() != tile.vertices.size() || !tile.IsValid()) return;
    for (const Vector2& uv : tile.uv)
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return;

    // Tile n = kSide r + c + 1 lies at row r from the far side, so its picture goes to column
    // c and row kSide - 1 - r from the near edge, where textures start.
    // Painted from the tiles' pictures when first drawn: a run that draws nothing never paints.
    auto atlas = std::make_shared<Texture2D>(w * kSide, h * kSide, "map/floor", [pictures, w, h](Texture2D& out) {
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const int row = kSide - 1 - r;
                const std::vector<uint8_t>& src = pictures[size_t(kSide * r + c)]->pixels();
                for (int y = 0; y < h; ++y)
                    std::copy_n(&src[size_t(y) * size_t(w) * 4], size_t(w) * 4,
                                &out.pixels()[(size_t(row * h + y) * size_t(w * kSide) + size_t(c * w)) * 4]);
            }
    });
    atlas->wrap = pictures[0]->wrap;
    atlas->filter = pictures[0]->filter;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "floor";
    const Matrix4 toHolder = transform()->worldToLocalMatrix();
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const size_t i = size_t(kSide * r + c);
            const int row = kSide - 1 - r;
            const Matrix4 m = toHolder * tiles[i]->transform()->localToWorldMatrix();
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
            const auto base = uint32_t(mesh->vertices.size());
            for (size_t v = 0; v < tile.vertices.size(); ++v) {
                mesh->vertices.push_back(Vector3(m * Vector4(tile.vertices[v], 1.0f)));
                mesh->normals.push_back(glm::normalize(n * tile.normals[v]));
                mesh->uv.push_back({(float(c) + tile.uv[v].x) / float(kSide), (float(row) + tile.uv[v].y) / float(kSide)});
                if (!tile.colors.empty()) mesh->colors.push_back(tile.colors[v]);
            }
            for (uint32_t index : tile.indices) mesh->indices.push_back(base + index);
        }
    mesh->Apply();
    auto material = std::make_shared<Material>(*tiles[0]->sharedMaterial());
    material->SetMainTexture(atlas);
    gameObject()->AddComponent<MeshRenderer>(mesh, material);
    for (MeshRenderer* t : tiles) t->SetEnabled(false);
}

}  // namespace td
