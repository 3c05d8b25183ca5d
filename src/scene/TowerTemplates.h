// Builds the tower, rock, card and hammer templates and hands them to the board service.
//
// Each tower template carries the component of its kind (AcidTower1 ... CrystalTower3,
// RockTower) with the stats of assets/data/towers.json, its family's model with the turning
// head, firing points and barrel the tower drives, the shell it fires, a shadow, a minimap
// marker, star icons, a range disc and a wreck panel. The board also gets its dust puff,
// level-up effect, core badges and colours from here.
#pragma once

namespace td {

class Player;

class TowerTemplates {
public:
    static void Build(Player& player);
};

}  // namespace td
