/*
 * Gives the parent tower its broken look once; an enable without a parent leaves this to a later
 * one.
 */
#include "models/WreckLook.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "models/TowerBadges.h"

namespace td {

void WreckLook::OnEnable() {
    if (applied) return;
    Transform* tower = transform()->parent();
    if (!tower) return;
    applied = true;
    TowerBadges::ApplyWreckLook(*gameObject()->world(), tower->gameObject());
}

}  // namespace td
