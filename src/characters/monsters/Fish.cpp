/*
 * Replaces ChrP2::Death without calling it, so a change to the steps there must be repeated here.
 */
#include "characters/monsters/Fish.h"

#include "board/Player.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

void Fish::Death() {
    is_death = true;
    Player* player = Player::Instance.get();
    player->DeleteItemP2(this);
    if (player->death_parent) transform()->SetParent(player->death_parent->transform(), true);
    if (Transform* bar = transform()->Find("hp_bar")) World::Current().Destroy(bar->gameObject());
    SetAnimDeath();
    Sink(0.2f);
    player->MonsterDeath(this);
    // Only the model rolls; the root keeps its rotation, and Sink lowers the root.
    if (chr_parent) chr_parent->transform()->Rotate(Vector3(0, 0, 1), 60, Space::Self);
}

}  // namespace td
