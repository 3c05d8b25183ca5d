#include "waves/NextDayView.h"

#include "characters/monsters/AnimalIdel.h"
#include "characters/monsters/ChrP2.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace td {

namespace {
std::string Truncated(float v) { return std::to_string(static_cast<int>(v)); }
}  // namespace

void NextDayView::Remap(const Remapper& r) {
    r(next_chr_parent);
    r(txt_hp);
    r(txt_armor);
    r(txt_heart_up);
    r(txt_move_speed);
    r(txt_boss_obj);
}

void NextDayView::DestroyChildren() {
    if (!next_chr_parent) return;
    World& world = World::Current();
    // Detached first so a preview made in the same frame never counts the old one.
    std::vector<Transform*> children = next_chr_parent->transform()->children();
    for (Transform* c : children) {
        c->SetParent(nullptr, false);
        world.Destroy(c->gameObject());
    }
}

void NextDayView::Show(GameObject* chr, int level) {
    if (!chr || !next_chr_parent) return;
    DestroyChildren();
    World& world = World::Current();
    GameObject* copy = world.Instantiate(chr, next_chr_parent->transform());
    ChrP2* monster = copy->GetComponent<ChrP2>();
    if (monster) {
        monster->SetLevel(level);
        if (txt_hp) txt_hp->text = Truncated(monster->level_hp);
        if (txt_armor) txt_armor->text = Truncated(monster->level_armor);
        if (txt_heart_up) txt_heart_up->text = Truncated(monster->level_recovery_ratio);
        if (txt_move_speed) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(monster->level_move_speed));
            txt_move_speed->text = buf;
        }
        const bool boss = monster->monster_type == MonsterType::Boss;
        if (boss) copy->transform()->SetLocalScale(Vector3(1.5f));
        if (txt_boss_obj) txt_boss_obj->SetActive(boss);
        world.Destroy(monster);
    }
    copy->AddComponent<AnimalIdel>();
    AnimalIdel::SetLayerRecursively(copy, LayerMask::Define("nextround"));
    copy->transform()->SetLocalPosition(Vector3(0));
}

void NextDayView::Clear() {
    DestroyChildren();
    if (txt_boss_obj) txt_boss_obj->SetActive(false);
}

}  // namespace td
