// The floor of the playing field: one painted meadow over the 15 x 15 cells, cut into 225
// tile textures registered as "map/map_01" ... "map/map_225".
//
// Tile n = 15 r + c + 1 shows cell (2 + c, 16 - r): tile 1 is the far left corner, rows run
// toward the camera. In each tile u runs along +x and v along +z of the board, one tile per
// cell. The picture is soft grass with a lawn's checker, fine cell lines, a few flowers and
// pebbles, worn earth where the entrances come in and paving around the end cell. It is
// painted as one continuous function of board position, so tile edges meet without a seam.
//
//   FloorArt::Register();                              // once, before the scene loads
//   auto tex = Resources::LoadTexture("map/map_05");   // cell (6, 16)
#pragma once

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <string>

namespace td {

class FloorArt {
public:
    static constexpr int kTiles = 15;
    static constexpr int kTilePixels = 128;

    // Registers the 225 generators with Resources (painting happens on the first load).
    static void Register();
    // "map/map_05" for 5, "map/map_123" for 123.
    static std::string TilePath(int n);
    // Tile n (1 to 225), painted now; null outside that range.
    static TexturePtr PaintTile(int n);

    // The tile model a floor layout copies: a 2 x 2 square (the layout's parent is scaled by
    // a half), textured by "_MainTex".
    static GameObject* BuildTileTemplate(World& world, Transform* parent);
    // The whole floor under the board parent: a holder at cell (2, 2) scaled by a half, with
    // the 225 tiles at (2 c, 0, 2 (14 - r)).
    static GameObject* BuildFloor(World& world, Transform* boardParent);
    // A painter's cell tile: a soft rounded square, transparent, recoloured by highlights.
    static GameObject* BuildHighlightTile(World& world, Transform* parent);
};

}  // namespace td
