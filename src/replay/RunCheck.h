// What a run is checked by: how it stands ("won", "lost" or "running") and a hash of the game's
// state (the board, the characters, the wallet and the clock). A replay records both at its end
// and a watched or resumed run must reach the same; the headless runs print them.
//
//   if (RunCheck::Result() != "running") ... RunCheck::StateHash() ...
#pragma once

#include <cstdint>
#include <string>

namespace td {

class RunCheck {
public:
    // Of whatever run the current world holds. Waiting on the game-over screen counts as lost.
    static std::string Result();
    static uint64_t StateHash();
};

}  // namespace td
