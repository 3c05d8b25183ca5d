// The game's sound effects, synthesised when the scene is built: a pop for a kill, a thud and
// bell for a monster at the house, a tick-tock for a new day, a horn for a coming boss, and the
// tower shots.
#pragma once

namespace td {

class SoundManager;

class SoundSet {
public:
    static void Build(SoundManager& sound);
};

}  // namespace td
