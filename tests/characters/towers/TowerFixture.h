// The real game scene with an empty board for tower and projectile tests: level 1 booted, its
// preset towers removed and the scheduler held back, so every tower and monster on the board
// is one the test put there.
//
//   class MyTest : public TowerFixture {};
//   TEST_F(MyTest, Something) {
//       auto* t = Place<GatlingTower1>(NodeDef::GatlingTower1, 8, 10);
//       ChrP2* m = Monster(10, 10);        // standing still two cells to the right
//       StepSeconds(1.2f);
//   }
#pragma once

#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <vector>

namespace td {

class TowerFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
        days().SetEnabled(false);
        for (ChrP1* t : std::vector<ChrP1*>(board().GetChrP1s()))
            if (t->detail_def != NodeDef::RockTower) t->Death(false, true);
        Step();
    }

    // A tower of `kind` built by the board at star `star`, with its authored stats replaced by
    // plain ones so the figures of a test do not follow the game's balance.
    template <class T = ChrP1>
    T* Place(NodeDef kind, int x, int y, Star star = Star::Star1, float attack = 10, float interval = 1,
             float range = 3) {
        board().AddItemP1(AStarNode(kind, x, y), 0, star);
        ChrP1* t = cell(x, y).script.get();
        if (!t) return nullptr;
        t->base_attack = attack, t->attack_grow_up_ratio = 0;
        t->base_attack_interval = interval, t->attack_interval_grow_up_ratio = 0;
        t->base_attack_range = range, t->attack_range_grow_up_ratio = 0;
        t->SetLevel(1);
        return dynamic_cast<T*>(t);
    }

    // A registered monster standing still at local board position (x, z), with `hp` hit points
    // and `armor` armour at every level.
    ChrP2* Monster(float x, float z, float hp = 10000, float armor = 0) {
        days().MakeAnimal(&cell(static_cast<int>(x + 0.5f), static_cast<int>(z + 0.5f)));
        ChrP2* m = board().GetChrP2s().back();
        m->base_hp = hp, m->hp_grow_up_ratio = 0;
        m->base_armor = armor, m->armor_grow_up_ratio = 0;
        m->base_move_speed = 0, m->move_speed_grow_up_ratio = 0;
        m->base_recovery_ratio = 0, m->recovery_ratio_grow_up_ratio = 0;
        m->SetLevel(1);
        m->transform()->SetLocalPosition(Vector3(x, 0, z));
        return m;
    }

    // The board position of cell (x, y) plus an offset, for placing monsters near a tower.
    static Vector3 World(int x, int y, Vector3 offset = Vector3(0)) {
        return Vector3(static_cast<float>(x) - 4, 0, static_cast<float>(y)) + offset;
    }

    bool Registered(const ChrP2* m) {
        const auto& list = board().GetChrP2s();
        return std::find(list.begin(), list.end(), m) != list.end();
    }

    // The projectiles in flight of component type T, oldest first.
    template <class T>
    std::vector<T*> Shells() {
        std::vector<T*> out;
        for (Transform* c : board().bullet_parent->transform()->children())
            if (T* s = c->gameObject()->GetComponent<T>(); s && !c->gameObject()->IsDestroying()) out.push_back(s);
        return out;
    }
    // Steps until a projectile of type T is in flight (at most `seconds`); null if none came.
    template <class T>
    T* StepUntilShell(float seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds / LevelRunner::kFrame); ++i) {
            if (auto s = Shells<T>(); !s.empty()) return s.front();
            Step();
        }
        auto s = Shells<T>();
        return s.empty() ? nullptr : s.front();
    }
};

}  // namespace td
