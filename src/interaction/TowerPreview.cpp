/*
 * Reads a card's details by creating a tower from the player's template, setting its level,
 * copying its texts, picture and tier, and destroying it again. Without a template or a parent to
 * put it under, only the localized name is filled in.
 */
#include "interaction/TowerPreview.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

namespace td {

TowerPreview TowerPreview::Of(NodeDef def) {
    TowerPreview out;
    Player* player = Player::Instance.get();
    GameObject* tmpl = player ? player->GetMonsterPrefab(def) : nullptr;
    if (!tmpl || !player->death_parent) {
        if (LocalizationService* lang = LocalizationService::Instance.get())
            out.name = lang->GetTextByKey(NodeDefName(def) + "_name");
        return out;
    }
    World& world = World::Current();
    GameObject* obj = world.Instantiate(tmpl, player->death_parent->transform(), Vector3(0));
    // Only read, never played: no frame of it may run before it goes.
    obj->SetActive(false);
    if (ChrP1* tower = obj->GetComponent<ChrP1>()) {
        // The level is set before the texts are read, so that they describe level 1.
        tower->SetLevel(1);
        out.name = tower->GetDetailName();
        out.content = tower->GetDetailContent();
        out.picture = tower->detail_card_img;
        out.rarity = tower->rarity;
    }
    world.Destroy(obj);
    return out;
}

}  // namespace td
