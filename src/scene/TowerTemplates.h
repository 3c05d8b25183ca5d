// Builds the tower, rock, card and hammer templates and hands them to the board service.
//
// Each tower template carries its tower component (kind and tier), a "model" made of a few
// tinted low-poly parts in its family's colour (taller and richer at higher tiers), a "shadow"
// disc, a "minimap" marker and five star icons of which the first is lit.
#pragma once

#include "scene/GameData.h"

namespace td {

class Player;

class TowerTemplates {
public:
    static void Build(Player& player, const GameData& data);
};

}  // namespace td
