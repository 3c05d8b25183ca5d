/*
 * Replaces fighting with a pulse. Each 1.5 s Update rebuilds buff_obj from the towers in range,
 * then gives each a fresh effect from MakeBuff. As the effect lasts 2 s, pulses overlap by 0.5 s
 * and leave no gap.
 */
#include "characters/towers/AuraTower.h"

#include "board/Player.h"
#include "engine/Time.h"

namespace td {

void AuraTower::Remap(const Remapper& r) {
    ChrP1::Remap(r);
    r(buff_obj);
}

void AuraTower::Start() {
    buff_obj.clear();
    ChrP1::Start();
}

bool AuraTower::TakesAura(NodeDef kind) { return ToInt(kind) < 100 || ToInt(kind) > 119; }

void AuraTower::Update() {
    // An early return in the base step for a stopped or dead tower ends only that call, so the
    // pulse below still runs.
    ChrP1::Update();
    update_cooling += Time::deltaTime();
    if (update_cooling < 1.5f) return;
    update_cooling -= 1.5f;
    buff_obj.clear();
    Player* player = Player::Instance.get();
    if (!player) return;
    const float range = attack_range;
    const Vector3 at = transform()->position();
    for (ChrP1* t : player->GetChrP1s())
        if (t != this && TakesAura(t->detail_def) && Vec3::Distance(t->transform()->position(), at) < range)
            buff_obj.push_back(t);
    for (const Ref<ChrP1>& t : buff_obj)
        if (t) t->Damage(MakeBuff());
}

std::string AuraTower::GetDetailName() { return DetailText(detail_name_key, {}); }

}  // namespace td
