// A tower that drops onto its cell from above: on its first frame it builds the tower of its
// node's kind hanging from `tower_pos` five units over the cell, takes the cell (the monsters
// re-plan) and holds the tower stopped; it falls 4 units a second and, when the tower touches
// the ground, hands it to the board's tower parent, starts it, raises dust and goes. It neither
// registers nor charges for the tower. Only scene data creates it.
#pragma once

#include "core/AStarNode.h"
#include "engine/Component.h"

namespace td {

class ChrP1;

class NewTower : public Component {
    COMPONENT(NewTower)
public:
    AStarNode node;  // the target cell; `value` is the tower kind
    int level = 1;
    Ref<GameObject> tower_pos;
    Ref<GameObject> dust;
    Ref<GameObject> tower_entity;
    Ref<ChrP1> chr_script;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace td
