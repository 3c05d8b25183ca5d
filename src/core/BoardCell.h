// A board cell (x, y) and its place under the board parents: the centre of cell (x, y) is the
// local position (x, 0, y), so a cell's y runs along the scene's z axis and the floor is at 0.
//
//   BoardCell c = BoardCell::FromLocal(monster->transform()->localPosition());
//   AStarNode& node = GameState::Instance->game_layout[c.x][c.y];
#pragma once

#include "engine/Math.h"

namespace td {

struct BoardCell {
    int x = 0;
    int y = 0;

    // The cell under a local position: each coordinate plus one half, truncated toward zero,
    // which rounds to the nearest cell everywhere on the board.
    static BoardCell FromLocal(Vector3 local) {
        return {static_cast<int>(local.x + 0.5f), static_cast<int>(local.z + 0.5f)};
    }
    Vector3 ToLocal() const { return {static_cast<float>(x), 0.0f, static_cast<float>(y)}; }
    bool operator==(const BoardCell&) const = default;
};

}  // namespace td
