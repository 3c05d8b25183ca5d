// The small things shown with a tower: star icons, the level badge, the range disc, the
// wreck panel with its countdown bar, the wrecked look, and the three core badges. Badges and
// bars face the camera (Billboard).
//
//   GameObject* stars = TowerBadges::BuildStarIcons(world, tower);   // children star1..star5
//   GameObject* badge = TowerBadges::BuildLevelBadge(world, tower);  // "_Color" of its plate
//   TowerBadges::SetBadgeNumber(badge, 7);
//   GameObject* disc = TowerBadges::BuildRangeDisc(world, tower);    // scale (2r, 2r, 1)
//   GameObject* bar = TowerBadges::BuildBar(world, panel, Palette::Get().ui.progress_fill);
//   TowerBadges::SetBarFill(bar, 0.25f);
#pragma once

#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

class TowerBadges {
public:
    // A holder over the tower whose first five children are the star icons of grades 1 to 5
    // (icon k: k little stars in grade k's colour). Only the first is shown.
    static GameObject* BuildStarIcons(World& world, Transform* parent);
    // A round badge: the object's own renderer is the plate (tinted through "_Color"), its
    // child "text" shows the number.
    static GameObject* BuildLevelBadge(World& world, Transform* parent);
    static void SetBadgeNumber(GameObject* badge, int number);
    // The range disc: radius 0.5 in its own x-y plane, laid on the ground, hidden. The game
    // scales it by (2 r, 2 r, 1) for a range of r.
    static GameObject* BuildRangeDisc(World& world, Transform* parent);
    // A bar of `width`: a dark back and a child "fill" that shrinks from the right.
    static GameObject* BuildBar(World& world, Transform* parent, Color fill, float width = 0.7f);
    static void SetBarFill(GameObject* bar, float fraction);
    // The wreck panel: a hidden holder over the tower, facing the camera, for the countdown bar.
    static GameObject* BuildWreckPanel(World& world, Transform* parent);
    // Makes a tower model look broken: head knocked askew, colours greyed, a wisp of smoke.
    static void ApplyWreckLook(World& world, GameObject* towerRoot);
    // Core badges: 1 Ruin (red spikes), 2 RangeUp (blue rings), 3 Flame (orange flame).
    // Null for any other value.
    static GameObject* BuildCoreBadge(World& world, Transform* parent, int core);
};

}  // namespace td
