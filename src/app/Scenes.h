// The scenes the executable knows by name.
#pragma once

#include <string>

namespace td {

class World;

// Registers every scene with the world.
void RegisterScenes(World& world);
// The scene a run starts in when the command line names none.
std::string DefaultScene(bool headless);

}  // namespace td
