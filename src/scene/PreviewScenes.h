// Show-room scenes for looking at the art library: every tower, monster and effect laid out
// under a camera and a sun, and the bare board with its floor and frame.
//
//   PreviewScenes::Register(world);   // scenes "art_board", "art_towers", ...
//   towerdefense --scene art_towers --screenshot towers.png --frames 30
//
// Names: "board", "towers", "monsters", "effects", "floor" (the board seen from above),
// "play" and "play_close" (a moment of play from high above and from nearer), and "busy1",
// "busy6", "busy9", "busy10" (the game itself, that level booted and run fast into day 2) and
// "showcase" (level 6 so, its towers in every look, seen from nearer) and "boss" (level 6 so,
// with a boss sent in and seen from nearer).
#pragma once

#include "engine/World.h"

#include <string>
#include <vector>

namespace td {

class PreviewScenes {
public:
    static std::vector<std::string> Names();
    // Builds the named show-room into the world; false for an unknown name.
    static bool Build(World& world, const std::string& name);
    // Registers every show-room as a scene named "art_" + its name.
    static void Register(World& world);
};

}  // namespace td
