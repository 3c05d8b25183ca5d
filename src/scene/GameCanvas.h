// The game screen's interface on one 1136 x 640 canvas: the head-up display (hearts, coins,
// gems, tower and rock counts, the clock), the day banner, the boss warning, the next-round
// panel, the flow buttons, the level select, the card bar and the floating numbers. The
// screens of the run's end, the settings and the tutorial come from RunOverlays.
#pragma once

namespace td {

class World;

class GameCanvas {
public:
    static void Build(World& world);
};

}  // namespace td
