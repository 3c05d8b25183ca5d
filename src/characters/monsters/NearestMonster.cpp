/*
 * One pass over the monster parent's children that keeps the closest candidate so far. The best
 * distance starts at the reach, so a single comparison both enforces the radius and finds the
 * minimum.
 */
#include "characters/monsters/NearestMonster.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "engine/GameObject.h"

namespace td {

float FindNearestMonster(const ChrP2& self, GameObject*& out, const std::function<bool(const ChrP2&)>& skip) {
    out = nullptr;
    float best = kNeighbourReach;
    Player* player = Player::Instance.get();
    if (!player || !player->monster_p2_parent) return best;
    const Vector3 here = self.transform()->position();
    for (Transform* child : player->monster_p2_parent->transform()->children()) {
        GameObject* obj = child->gameObject();
        if (obj->IsDestroying()) continue;
        const ChrP2* other = obj->GetComponent<ChrP2>();
        // An object without a ChrP2 passes this test and can still be returned, so callers check
        // the component.
        if (other && (other->is_death || (skip && skip(*other)))) continue;
        const float d = Vec3::Distance(child->position(), here);
        // The searcher is known by zero distance, so another monster at exactly its position is
        // passed over too.
        if (d == 0) continue;  // itself
        if (d < best) {
            best = d;
            out = obj;
        }
    }
    return best;
}

}  // namespace td
