/*
 * Turns a cell or card kind into its name, building tower names from family and tier: 13 lies in
 * the run starting at 12, so it becomes "CrossbowTower" plus tier 2.
 */
#include "core/GameEnums.h"

namespace td {

std::string NodeDefName(NodeDef def) {
    switch (def) {
        case NodeDef::Empty: return "Empty";
        case NodeDef::Start: return "Start";
        case NodeDef::End: return "End";
        case NodeDef::DoNotPlace: return "DoNotPlace";
        case NodeDef::RockTower: return "RockTower";
        case NodeDef::Hammer1: return "Hammer1";
        case NodeDef::Hammer2: return "Hammer2";
        case NodeDef::Hammer3: return "Hammer3";
        case NodeDef::None: return "None";
        default: break;
    }
    // Must stay in the order of kTowerBaseKinds, because the same index is used for both.
    static const char* const kFamilies[] = {"AcidTower", "CrossbowTower", "MortarTower", "GatlingTower",
                                            "MineTower", "GaussTower",    "PlasmaTower", "TeslaTower",
                                            "Rocket1Tower", "RadarTower", "CrystalTower"};
    NodeDef base = TowerBaseKind(def);
    for (size_t i = 0; i < std::size(kTowerBaseKinds); ++i)
        if (kTowerBaseKinds[i] == base) return kFamilies[i] + std::to_string(TowerTier(def));
    // A gap value such as 34 ends here and returns "34".
    return std::to_string(ToInt(def));
}

}  // namespace td
