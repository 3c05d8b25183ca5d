// The card bar: a card template for every tower kind, the rock and the three hammers, and the
// sliding backpack panel with its four tabs (lists from assets/data/cards.json). The card
// templates replace any the tower builder left on the board service.
#pragma once

namespace td {

class GameObject;
class Player;

class Cards {
public:
    // The card templates onto `player`, the backpack panel into `canvas`.
    static void Build(Player& player, GameObject* canvas);
};

}  // namespace td
