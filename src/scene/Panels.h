// The player's side of the game screen: the card bar, the board's action buttons (cards,
// draw, remove, star) and the shop draws, the bar over the selected tower, the star-merge
// panel, the card reveal, the draw help, and the description, unlock, merge confirmation, rock
// and prompt dialogs; on the board, the floor input and the floor picture.
//
// Everything goes into the game canvas below the tutorial, the level select and the end
// screens, so those stay on top.
#pragma once

namespace td {

class GameObject;
class Player;
class World;

class Panels {
public:
    static void Build(World& world, Player& player);
    // The prompt box (MessageBoxForm) on `canvas`, hidden, with the save notice that uses it;
    // returns the dialog's object.
    static GameObject* BuildPrompt(GameObject* canvas);
};

}  // namespace td
