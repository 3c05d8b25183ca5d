// Templates of the special monster kinds that mixed waves send (zombies, vampire, mutant,
// parasite, laygo) and of the endless level's pumpkin patch, registered with MixedWaves along
// with the schedule from assets/data/mixed_waves.json.
//
// Each kind is one of the art library's bodies told apart at a glance by a fur tint, an
// expression, an accessory and a size:
//   Zombie1..5  bear, corpse grey-green, sleepy            Vampire   cat, night violet, cape, fork
//   Mutant      bear, toxic magenta, big, horns (throws)   Parasite1 bunny, blood-red, horns
//   Laygo       cat, sunny yellow, propeller cap and flag
// The pumpkin patch is a set of traps: a vine ring always on the board and a pumpkin that shows
// when it is ripe.
#pragma once

#include <string>

namespace td {

class GameObject;
class MixedWaves;
class World;

class SpecialMonsters {
public:
    // Creates the MixedWaves service in `world` with every template and the schedule.
    static MixedWaves* Build(World& world);
    // One kind's template (a template root), for show-rooms and tests; null for an unknown kind.
    static GameObject* BuildKind(World& world, const std::string& kind);
    static GameObject* BuildPumpkin(World& world);
};

}  // namespace td
