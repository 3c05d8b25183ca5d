// The projectile templates the towers fire and the effects their impacts leave, dressed with
// the art library's models: an acid flask and its green cloud, a crossbow bolt, a mortar shell
// and its heavy blast, gatling tracers and sparks, the gauss fire cone, the plasma beam, tesla
// arcs and a homing rocket with its light blast. Every effect removes itself when it is done.
//
//   ShellTemplates shells(world);
//   tower->shell = shells.ShellFor(NodeDef::MortarTower2, values);
#pragma once

#include "core/GameEnums.h"
#include "engine/World.h"
#include "data/TowerData.h"

namespace td {

class ShellTemplates {
public:
    explicit ShellTemplates(World& world);

    // A new shell template for a tower of `kind` with those values, or null for a kind that
    // fires none (auras, rock, mines).
    GameObject* ShellFor(NodeDef kind, const TowerValues& values);
    // The mine's explosion.
    GameObject* MineBlast() const { return light_blast_; }
    GameObject* Dust() const { return dust_; }
    GameObject* LevelUp() const { return level_up_; }

private:
    // Effects live under one template holder; each child is itself what gets copied.
    World& world_;
    GameObject* holder_;
    GameObject* gas_cloud_;
    GameObject* heavy_blast_;
    GameObject* light_blast_;
    GameObject* tracer_;
    GameObject* tracer_hit_;
    GameObject* lightning_;
    GameObject* lightning_hit_;
    GameObject* dust_;
    GameObject* level_up_;
};

}  // namespace td
