/*
 * Gives impact code one route to the board's effects, sounds and monsters, and copes with a
 * missing template, player or sound manager by doing nothing or returning an empty result.
 */
#include "combat/ImpactFx.h"

#include "board/Player.h"
#include "engine/World.h"

namespace td {

GameObject* ImpactFx::Spawn(const GameObject* tmpl, Vector3 position, const Quaternion& rotation, Transform* parent) {
    if (!tmpl) return nullptr;
    // An explicit parent wins; without a player or its particle parent, null is passed on to
    // Instantiate.
    if (!parent)
        if (Player* player = Player::Instance.get(); player && player->particle_parent)
            parent = player->particle_parent->transform();
    return World::Current().Instantiate(tmpl, position, rotation, parent);
}

void ImpactFx::SetReach(GameObject* effect, float reach) {
    if (!effect) return;
    // Reuses a mark already present, so a repeated call replaces the reach.
    EffectReach* mark = effect->GetComponent<EffectReach>();
    if (!mark) mark = effect->AddComponent<EffectReach>();
    mark->reach = reach;
}

void ImpactFx::Play(SoundDef sound, Vector3 position) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySound(sound, position);
}

const std::vector<ChrP2*>& ImpactFx::Monsters() {
    static const std::vector<ChrP2*> none;
    Player* player = Player::Instance.get();
    return player ? player->GetChrP2s() : none;
}

}  // namespace td
