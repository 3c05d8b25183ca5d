// A small line at the top of the window while the machine cannot keep up with the game's ticks
// (the game then runs slower than real time), so the player knows why.
#pragma once

#include "engine/Object.h"

namespace td {

class GameObject;
class World;

class PaceHint {
public:
    // Shows or hides the line (built on first use, kept across scenes).
    void Set(World& world, bool behind);

private:
    Ref<GameObject> canvas_;
    bool shown_ = false;
};

}  // namespace td
