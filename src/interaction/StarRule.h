// How star grades and card tiers meet: a placed card's tier gives the tower's star, and raising
// a star needs the card of a certain tier to be unlocked.
#pragma once

#include "core/GameEnums.h"

namespace td::StarRule {

// The star a newly placed tower of a card's tier starts with.
constexpr Star StarOfTier(TowerRarity tier) {
    switch (tier) {
        case TowerRarity::Level2: return Star::Star3;
        case TowerRarity::Level3: return Star::Star5;
        default: return Star::Star1;
    }
}

// The tier whose card must be unlocked before a tower of `star` can be raised one star.
constexpr TowerRarity TierForNextStar(Star star) {
    switch (star) {
        case Star::Star2:
        case Star::Star3: return TowerRarity::Level2;
        case Star::Star4: return TowerRarity::Level3;
        default: return TowerRarity::Level1;
    }
}

constexpr bool IsMine(NodeDef def) { return ToInt(def) >= ToInt(NodeDef::MineTower1) && ToInt(def) <= ToInt(NodeDef::MineTower3); }

// A cell holding a tower or a rock.
constexpr bool HoldsTower(NodeDef v) { return ToInt(v) >= 9 && ToInt(v) <= 254; }

}  // namespace td::StarRule
