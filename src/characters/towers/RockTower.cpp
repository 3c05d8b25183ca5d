/*
 * Adds a random turn and landing dust to the common tower start, and supplies the description
 * texts.
 */
#include "characters/towers/RockTower.h"

#include "combat/ImpactFx.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace td {

void RockTower::Remap(const Remapper& r) {
    ChrP1::Remap(r);
    r(dust);
}

void RockTower::Start() {
    ChrP1::Start();
    Transform* model = transform()->Find("model");
    chr_parent = model ? model->gameObject() : nullptr;
    // Only the model turns, so the tower's own transform keeps its rotation; without a "model"
    // child this is skipped.
    if (chr_parent) chr_parent->transform()->Rotate(Vec3::up, static_cast<float>(Random::Range(0, 360)));
    const Vector3 p = transform()->position();
    ImpactFx::Spawn(dust.get(), Vector3(p.x, 0.1f, p.z));
}

std::string RockTower::GetDetailContent() { return DetailText(detail_content_key, {}); }

std::string RockTower::GetDetailName() { return DetailText(detail_name_key, {}); }

}  // namespace td
