/*
 * Assembles monster templates from parts. GetNormal and GetBoss both start from RandomCharacter,
 * which copies a random body under the player's copy holder, cuts its accessories to one per
 * attachment point, sets materials and adds the markers; they then attach an AnimalBase and fill
 * it through DefaultConfig. When RandomCharacter fails, both hand its null on to their caller.
 * DefaultConfig also serves the templates that MixedWaves builds.
 */
#include "waves/MakeAnimalManager.h"

#include "board/Player.h"
#include "characters/monsters/AnimalBase.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace td {

void MakeAnimalManager::Remap(const Remapper& r) {
    r(minimap);
    r(shadow);
    r(hp_bar);
    r(bear_character);
    r(bunny_character);
    r(cat_character);
}

namespace {
// Keeps child `keep` of an attachment point and removes the others. They are detached at once:
// the template may be copied in this same frame, before deferred destruction has run.
void KeepOneChild(Transform* point, int keep) {
    if (!point) return;
    // Detaching a child changes the point's own child list, so the loop runs over a list taken
    // beforehand and `keep` still means the position at the time of the draw. With four children
    // and keep 2, children 0, 1 and 3 go.
    PoolVector<Transform*> children = point->children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        GameObject* child = children[static_cast<size_t>(i)]->gameObject();
        if (i == keep) {
            child->SetActive(true);
        } else {
            child->transform()->SetParent(nullptr, false);
            World::Current().Destroy(child);
        }
    }
}

int DrawIndex(Transform* point) { return Random::Range(0, point ? point->childCount() : 0); }

void SetMaterial(GameObject* root, const std::string& path, const std::vector<MaterialPtr>& list, int index) {
    Transform* t = root->transform()->Find(path);
    // An empty list rejects every index, and a missing path or renderer is passed over too; the
    // mesh then keeps the material it came with.
    if (!t || index < 0 || index >= static_cast<int>(list.size())) return;
    if (auto* renderer = t->gameObject()->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(list[static_cast<size_t>(index)]);
}

void AddMarker(const Ref<GameObject>& marker, GameObject* parent, const char* name) {
    if (!marker) return;
    GameObject* copy = World::Current().Instantiate(marker.get(), parent->transform(), Vector3(0, 0.01f, 0));
    copy->name = name;
}
}  // namespace

GameObject* MakeAnimalManager::RandomCharacter() {
    Player* player = Player::Instance.get();
    const int k = Random::Range(1, 4);
    struct Kind {
        const Ref<GameObject>& body;
        const std::vector<MaterialPtr>& mats;
        const std::string& mat_path;
    };
    const Kind kinds[] = {{bear_character, bear_mat, bear_mat_path},
                          {bunny_character, bunny_mat, bunny_mat_path},
                          {cat_character, cat_mat, cat_mat_path}};
    // The upper bound of the draw is exclusive: k is 1, 2 or 3, and subtracting Bear (1) gives 0
    // to 2, so the order of `kinds` has to follow CharacterType. A draw of 3 picks index 2, the
    // cat.
    const Kind& kind = kinds[k - static_cast<int>(CharacterType::Bear)];
    const GameObject* body = kind.body.get();
    const std::vector<MaterialPtr>* mats = &kind.mats;
    const std::string* mat_path = &kind.mat_path;
    if (!body || !player || !player->copy_trans) return nullptr;
    GameObject* copy = World::Current().Instantiate(body, player->copy_trans->transform());

    Transform* body_point = copy->transform()->Find(body_path);
    Transform* head_point = copy->transform()->Find(head_path);
    Transform* weapon_point = copy->transform()->Find(weapon_path);
    // Drawn while each point still has its full set of children. For a missing point the index
    // does not matter, since KeepOneChild returns early.
    const int b = DrawIndex(body_point);
    const int h = DrawIndex(head_point);
    const int w = DrawIndex(weapon_point);
    KeepOneChild(body_point, b);
    KeepOneChild(head_point, h);
    KeepOneChild(weapon_point, w);

    const int f = Random::Range(0, static_cast<int>(face_mat.size()));
    const int m = Random::Range(0, static_cast<int>(mats->size()));
    SetMaterial(copy, *mat_path, *mats, m);
    SetMaterial(copy, face_mat_path, face_mat, f);

    AddMarker(minimap, copy, "minimap");
    AddMarker(shadow, copy, "shadow");
    return copy;
}

void MakeAnimalManager::DefaultConfig(ChrP2* chr) const {
    chr->chr_group = Group::P2;
    chr->monster_type = MonsterType::Normal;
    chr->base_hp = defaults.base_hp;
    chr->hp_grow_up_ratio = defaults.hp_grow_up_ratio;
    chr->base_armor = defaults.base_armor;
    chr->armor_grow_up_ratio = defaults.armor_grow_up_ratio;
    chr->death_delay = defaults.death_delay;
    chr->base_move_speed = defaults.base_move_speed;
    chr->move_speed_grow_up_ratio = defaults.move_speed_grow_up_ratio;
    // Marks the object as a template rather than a monster on the board; MixedWavesSpawn does not
    // count copies.
    chr->is_copy = true;
}

GameObject* MakeAnimalManager::GetNormal() {
    GameObject* obj = RandomCharacter();
    if (!obj) return nullptr;
    DefaultConfig(obj->AddComponent<AnimalBase>());
    return obj;
}

GameObject* MakeAnimalManager::GetBoss() {
    GameObject* obj = RandomCharacter();
    if (!obj) return nullptr;
    if (hp_bar) {
        GameObject* bar = World::Current().Instantiate(hp_bar.get(), obj->transform());
        bar->name = "hp_bar";
    }
    obj->transform()->SetLocalScale(Vector3(1.5f));
    auto* chr = obj->AddComponent<AnimalBase>();
    // Has to run before the boss settings below, because it sets monster_type to Normal.
    DefaultConfig(chr);
    chr->is_show_hp_bar = true;
    chr->monster_type = MonsterType::Boss;
    return obj;
}

}  // namespace td
