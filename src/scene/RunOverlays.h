// The screens of a run that sit over the board, on the game canvas: the endless level's settle
// button and the shop button, the tutorial (under the level select, over everything else the
// board screen shows), and, on top, the shop, the settings, the confirmation of ending the run,
// the game-over and settlement screens and the rewarded video's countdown with its service.
// The board's ears go where the camera looks.
//
// Built after the head-up display and the level select, before the board's panels (which go
// in under the tutorial):
//   GameCanvas::Build(world);
//   RunOverlays::Build(world);
//   Panels::Build(world, player);
#pragma once

namespace td {

class World;

class RunOverlays {
public:
    static void Build(World& world);
};

}  // namespace td
