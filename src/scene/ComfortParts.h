// The player comforts on the screens: the game speed button in the head-up display, the help
// overlay of the keys, the settlement's statistics page, the settings rows for speed, interface
// size and colour-blind colours, the route and placement previews on the board, and the
// services behind them (GameSpeed, Hotkeys, RunStats). Built after the other screens, into
// the places they leave for it; nothing here changes a rule of the game.
//
//   ComfortParts::Build(world);       // end of the game scene's build
//   ComfortParts::BuildMenu(world);   // end of the title scene's build
#pragma once

namespace td {

class World;

class ComfortParts {
public:
    static void Build(World& world);
    static void BuildMenu(World& world);
    // Gives every canvas of the scene the interface size kept in the preferences.
    static void ApplyUiScale(World& world);
};

}  // namespace td
