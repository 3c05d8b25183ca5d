// The floor painter: one tile per cell of the playing field, recoloured to show which cells
// accept the action the player has chosen (a card, a hammer, a deletion, a star upgrade).
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Math.h"

#include <array>

namespace td {

class MeshRenderer;

class PaintTable : public Singleton<PaintTable> {
    COMPONENT(PaintTable)
public:
    Ref<GameObject> default_grid;
    Color default_color{0.55f, 0.75f, 0.45f, 1};
    Color tower_color{0.45f, 0.85f, 1, 1};
    Color update_color{1, 0.85f, 0.3f, 1};
    Color delete_color{1, 0.4f, 0.35f, 1};
    std::array<std::array<Ref<MeshRenderer>, 19>, 19> grids{};

    void Remap(const Remapper& r) override;
    void Start() override { Init(); }

    // Takes the tiles laid as children at integer local positions (x, ?, y).
    void Init();
    // Lays a tile on every empty cell of the board instead.
    void Create();

    void HighLightEmptyCubeAndTowerCube();
    void HighLightEmptyCube();
    void HighLightTowerCube();
    void HighLightUpdateCube();
    void HighLightTowerCube_maxlevel();
    void HighLightTowerCube_maxlevel(Star star);
    void DestroyHighLightCube();

    // The colour the tile of (x, y) shows, or none for a cell without a tile.
    bool TileColor(int x, int y, Color& out) const;

private:
    template <class Rule>
    void Paint(Rule&& rule);
};

}  // namespace td
