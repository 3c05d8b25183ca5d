#include "characters/towers/RockTower.h"

#include "board/Player.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace td {

void RockTower::Remap(const Remapper& r) {
    ChrP1::Remap(r);
    r(dust);
}

void RockTower::Start() {
    ChrP1::Start();
    Transform* model = transform()->Find("model");
    chr_parent = model ? model->gameObject() : nullptr;
    if (chr_parent) chr_parent->transform()->Rotate(Vec3::up, static_cast<float>(Random::Range(0, 360)));
    Player* player = Player::Instance.get();
    if (dust && player && player->particle_parent) {
        Vector3 p = transform()->position();
        World::Current().Instantiate(dust.get(), Vector3(p.x, 0.1f, p.z), Quat::Identity(), player->particle_parent->transform());
    }
}

}  // namespace td
