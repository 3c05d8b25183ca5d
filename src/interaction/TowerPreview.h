// What a card shows about its kind, read from a short-lived tower of that kind at level 1: the
// name, the description, the card picture and the tier. Kinds without a tower model (the
// hammers) give their name from the language table and tier 1.
#pragma once

#include "core/GameEnums.h"
#include "engine/Texture.h"

#include <string>

namespace td {

struct TowerPreview {
    std::string name;
    std::string content;
    TexturePtr picture;
    TowerRarity rarity = TowerRarity::Level1;

    static TowerPreview Of(NodeDef def);
};

}  // namespace td
