/*
 * Builds a tower above its cell, lowers it and hands it to the board. Start fills `tower_entity`
 * and `chr_script`; Update moves this object, which carries the tower as a child, and lands it
 * only when both are set. The cell is taken as the fall begins, before the tower may act.
 */
#include "characters/towers/NewTower.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "combat/ImpactFx.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace td {

void NewTower::Remap(const Remapper& r) {
    r(tower_pos);
    r(dust);
    r(tower_entity);
    r(chr_script);
}

void NewTower::Start() {
    transform()->SetLocalPosition(Vector3(static_cast<float>(node.x), 5, static_cast<float>(node.y)));
    Player* player = Player::Instance.get();
    const GameObject* tmpl = player ? player->GetMonsterPrefab(node.value) : nullptr;
    Transform* holder = tower_pos ? tower_pos->transform() : transform();
    if (!tmpl) return;
    tower_entity = World::Current().Instantiate(tmpl, holder, Vec3::zero);
    chr_script = tower_entity->GetComponent<ChrP1>();
    if (!chr_script) return;
    chr_script->point = BoardCell{node.x, node.y};
    chr_script->SetLevel(level);
    AStarNode* cell = Player::BoardNode(node.x, node.y);
    if (cell) {
        cell->obj = tower_entity;
        cell->script = chr_script;  // so a tap on the cell finds the tower like any other
    }
    chr_script->Stop();
    // Written before the re-plan, so the new routes see the cell as taken.
    if (cell) cell->value = node.value;
    // `player` can't be null here: without it there is no template and Start has returned.
    player->GenerateP2NavPath();
}

void NewTower::Update() {
    if (gameObject()->IsDestroying()) return;
    Transform* t = transform();
    Vector3 p = t->position();
    p.y -= 4 * Time::deltaTime();
    t->SetPosition(p);
    if (!tower_entity || !chr_script) return;
    Transform* tower = tower_entity->transform();
    // Tests the tower's own height, so an offset of `tower_pos` counts too.
    if (tower->position().y > 0) return;
    Player* player = Player::Instance.get();
    // The tower must leave the holder before this object is destroyed, or it would go with it.
    if (player && player->monster_p1_parent) tower->SetParent(player->monster_p1_parent->transform(), false);
    else tower->SetParent(nullptr, false);
    // Snaps to height 0, since the last step may have ended below ground.
    tower->SetLocalPosition(Vector3(static_cast<float>(node.x), 0, static_cast<float>(node.y)));
    chr_script->Resume();
    const Vector3 at = tower->position();
    ImpactFx::Spawn(dust.get(), Vector3(at.x, 0.1f, at.z));
    World::Current().Destroy(gameObject());
}

}  // namespace td
