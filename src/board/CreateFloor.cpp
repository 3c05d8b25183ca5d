#include "board/CreateFloor.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/World.h"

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
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int n = kSide * r + c + 1;
            GameObject* tile = world.Instantiate(floor.get(), transform(),
                                                 Vector3(2.0f * static_cast<float>(c), 0, 2.0f * static_cast<float>(kSide - 1 - r)));
            tile->name = "map_" + std::to_string(n);
            MeshRenderer* renderer = tile->GetComponentInChildren<MeshRenderer>();
            // Without its picture a tile keeps the template's plain look.
            if (TexturePtr picture = Resources::LoadTexture(TilePath(n)); picture && renderer)
                renderer->material()->SetTexture("_MainTex", picture);
        }
}

}  // namespace td
