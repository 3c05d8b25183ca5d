// Show-room scenes for looking at the art library: every tower, monster and effect laid out
// under a camera and a sun, and the bare board with its floor and frame.
//
//   world.RegisterScene("models", [](World& w) { PreviewScenes::Build(w, "towers"); });
//
// Names: "board", "towers", "monsters", "effects", "floor" (the board seen from above).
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
};

}  // namespace td
