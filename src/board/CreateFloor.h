// Lays the picture of the playing field out of its 225 numbered tiles ("map/map_01" to
// "map/map_225"), 15 rows of 15: tile n = 15 r + c + 1 goes to local (2 c, 0, 2 (14 - r)), so
// tile 1 is the far corner and the rows run toward z = 0. The object editing the scene keeps a
// stand-in floor, which goes when the real one is laid. The laid tiles draw as one mesh with one
// picture on the layout's own object (DrawAsOne) when their pictures and meshes allow.
#pragma once

#include "engine/Component.h"
#include "engine/Texture.h"

#include <string>
#include <vector>

namespace td {

class MeshRenderer;

class CreateFloor : public Component {
    COMPONENT(CreateFloor)
public:
    static constexpr int kSide = 15;

    Ref<GameObject> floor_edit;
    Ref<GameObject> floor;  // the template of one tile

    void Remap(const Remapper& r) override;
    void Start() override;

    // "map/map_05" for tile 5, "map/map_123" for tile 123.
    static std::string TilePath(int n);

private:
    void DrawAsOne(const std::vector<MeshRenderer*>& tiles, const std::vector<TexturePtr>& pictures);
};

}  // namespace td
